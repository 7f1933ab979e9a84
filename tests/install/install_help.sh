#!/usr/bin/env bash
# Installs the build into a fresh prefix, starts the installed program in a real X server by its
# bare name, as the desktop entry does, opens Help > Contents with the keyboard and waits for the
# help viewer on the contents page, from the help file in share/queltwin/. Then the same with the
# help file gone from there: the viewer must report it missing.
# Usage: install_help.sh BUILD_DIR SOURCE_DIR SCREENSHOT
set -uo pipefail
build=$1
source=$2
screenshot=$3

for tool in xvfb-run xdotool import; do
  command -v $tool > /dev/null || { echo "FAIL: $tool is missing (scripts/setup.sh installs it)"; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
unset QT_QPA_PLATFORM

prefix=$work/fresh
if ! cmake --install "$build" --prefix "$prefix" > "$work/install.log" 2>&1; then
  cat "$work/install.log"
  echo "FAIL: cmake --install --prefix $prefix"
  exit 1
fi
[ -f "$prefix/share/queltwin/QUELTWIN.HLP" ] || { echo "FAIL: no help file in share/queltwin/"; exit 1; }
[ -e "$prefix/bin/QUELTWIN.HLP" ] && { echo "FAIL: a help file was installed into bin/"; exit 1; }
# A second copy without its help file.
moved=$work/moved
cp -a "$prefix" "$moved"
rm "$moved/share/queltwin/QUELTWIN.HLP"
cp "$source/tests/install/fixtures/first.txt" "$source/tests/install/fixtures/second.txt" "$work/"

# Runs inside the X server. Usage: inside.sh PREFIX EXPECT SCREENSHOT
# EXPECT is "contents" (the viewer must show the contents page) or "missing" (the viewer must
# report that it cannot open the help file, and show no page).
cat > "$work/inside.sh" <<'INSIDE'
set -u
prefix=$1; expect=$2; shot=$3
cd "$(dirname "$0")"
# Started by name from PATH, with two files so that no file dialog stands in the way.
# QUELT_TIMINGS: the program says when the match's result is shown, and keys sent before that
# would meet the read or the match, which let no input act.
QUELT_TIMINGS=1 PATH="$prefix/bin:$PATH" queltwin first.txt second.txt > queltwin.log 2>&1 &
pid=$!
# Waits until a shown window whose name matches $1 exists; prints its id. Only shown ones: Qt
# also makes a hidden window with the program's name, which cannot take the focus.
await() {
  local found
  for _ in $(seq 300); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$found" ] && { echo "$found"; return 0; }
    kill -0 $pid 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
frame=$(await '^Quelt for Windows$') || { echo "FAIL: the program's window did not appear"; kill $pid 2>/dev/null; exit 10; }
for _ in $(seq 300); do grep -q "result shown" queltwin.log && break; sleep 0.1; done
xdotool windowfocus --sync "$frame"
# The Help menu by its mnemonic, then its first item, "&Contents".
xdotool key --clearmodifiers alt+h
xdotool key c
status=0
if [ "$expect" = contents ]; then
  if viewer=$(await '^Quelt for Windows Help - Contents'); then
    import -window "$viewer" "$shot" 2>/dev/null || true
  else
    echo "FAIL: Help > Contents opened no help viewer on the contents page"
    xdotool search --name 'Quelt for Windows' getwindowname %@ 2>/dev/null | sed 's/^/  window: /'
    status=12
  fi
else
  if await '^Quelt for Windows Help( |$)' > /dev/null; then
    if xdotool search --name '^Quelt for Windows Help - ' > /dev/null 2>&1; then
      echo "FAIL: a help page opened though the program has no help file"
      status=13
    fi
  else
    echo "FAIL: no report of the missing help file appeared"
    status=14
  fi
fi
# Alt+F4 belongs to the frame's Exit item, so the frame must have the focus.
xdotool windowfocus --sync "$frame" 2>/dev/null
xdotool key --clearmodifiers alt+F4
for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then
  echo "FAIL: still running after Alt+F4"
  kill $pid
  exit 11
fi
wait $pid || { echo "FAIL: queltwin ended with status $?"; cat queltwin.log; status=15; }
exit $status
INSIDE

failures=0
run() {
  local status=0
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/inside.sh" "$@" || status=$?
  if [ $status -ne 0 ]; then
    echo "  ($2 run from $1 ended with $status)"
    cat "$work/queltwin.log" 2>/dev/null
    failures=$((failures + 1))
  fi
}
run "$prefix" contents "$screenshot"
run "$moved" missing /dev/null

if [ $failures -ne 0 ]; then echo "$failures failure(s)"; exit 1; fi
echo "help viewer opened on the contents page from $prefix; picture in $screenshot"
