#!/usr/bin/env bash
# Installs the built program into a temporary DESTDIR and checks what a user gets: the tree,
# the application menu entry, both programs started from the installed copy, and the help.
# Usage: test_install.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=/opt/quelt-test
export DESTDIR="$work/root"
export XDG_CONFIG_HOME="$work/config"
cmake --install "$build" --prefix "$prefix" > "$work/install.log"
root="$DESTDIR$prefix"
fail=0
bad() { echo "FAIL: $*"; fail=1; }

# --- The tree
for f in bin/quelt-cmp lib/queltwin/queltwin lib/queltwin/QUELTWIN.HLP \
         share/applications/queltwin.desktop share/man/man1/queltwin.1 share/man/man1/quelt-cmp.1 \
         share/icons/hicolor/16x16/apps/queltwin.png share/icons/hicolor/32x32/apps/queltwin.png \
         share/icons/hicolor/48x48/apps/queltwin.png share/icons/hicolor/256x256/apps/queltwin.png; do
  [ -f "$root/$f" ] || bad "missing $f"
done
[ -L "$root/bin/queltwin" ] || bad "bin/queltwin is no symbolic link"
[ "$(readlink "$root/bin/queltwin")" = "../lib/queltwin/queltwin" ] || bad "bin/queltwin points elsewhere"
[ -x "$root/bin/quelt-cmp" ] || bad "quelt-cmp is not executable"
for size in 16 32 48 256; do
  got=$(identify -format '%wx%h' "$root/share/icons/hicolor/${size}x${size}/apps/queltwin.png")
  [ "$got" = "${size}x${size}" ] || bad "icon ${size} is $got"
done
if command -v man > /dev/null; then
  man -l "$root/share/man/man1/queltwin.1" > /dev/null 2>&1 || bad "queltwin.1 does not format"
  man -l "$root/share/man/man1/quelt-cmp.1" > /dev/null 2>&1 || bad "quelt-cmp.1 does not format"
fi

# --- The application menu entry
desktop-file-validate "$root/share/applications/queltwin.desktop" || bad "desktop entry invalid"
grep -qx 'Exec=queltwin %F' "$root/share/applications/queltwin.desktop" || bad "desktop Exec"
grep -qx 'Name=Quelt for Windows' "$root/share/applications/queltwin.desktop" || bad "desktop Name"
grep -q '^MimeType=' "$root/share/applications/queltwin.desktop" && bad "desktop entry claims MIME types"

# --- quelt-cmp from the installed copy
printf 'one\ntwo\nthree\n' > "$work/a.txt"
printf 'one\nTWO\nthree\n' > "$work/b.txt"
status=0
"$root/bin/quelt-cmp" "$work/a.txt" "$work/b.txt" > "$work/cmp.out" || status=$?
[ $status -eq 1 ] || bad "quelt-cmp on differing files gave status $status"
grep -q 'TWO' "$work/cmp.out" || bad "quelt-cmp summary lacks the differing line"
"$root/bin/quelt-cmp" "$work/a.txt" "$work/a.txt" > /dev/null || bad "quelt-cmp on equal files failed"

# --- queltwin through its link
version=$("$root/bin/queltwin" --version)
[[ "$version" == *2.1a* ]] || bad "queltwin --version printed '$version'"
"$root/bin/queltwin" --help | grep -q 'queltwin' || bad "queltwin --help"

# --- Help > Contents from the installed copy opens the viewer on the contents page
cat > "$work/help.sh" <<'INSIDE'
set -u
program=$1
unset QT_QPA_PLATFORM
"$program" one two three > /dev/null 2>&1 &   # three names: nothing to open, no dialog
pid=$!
frame=
for _ in $(seq 300); do
  frame=$(xdotool search --name '^Quelt for Windows$' 2>/dev/null | head -1)
  [ -n "$frame" ] && break
  sleep 0.1
done
[ -n "$frame" ] || { echo "no frame"; kill $pid; exit 10; }
xdotool windowfocus --sync "$frame"
xdotool key alt+h
xdotool key c
viewer=
for _ in $(seq 300); do
  viewer=$(xdotool search --name '^Quelt for Windows Help - Contents$' 2>/dev/null | head -1)
  [ -n "$viewer" ] && break
  sleep 0.1
done
[ -n "$viewer" ] || { echo "no help viewer on the contents"; kill $pid; exit 11; }
xdotool windowfocus --sync "$frame"
xdotool key alt+F4
for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
kill -0 $pid 2>/dev/null && { echo "still running"; kill $pid; exit 12; }
wait $pid
INSIDE
xvfb-run -a -s "-screen 0 1024x768x24" bash "$work/help.sh" "$root/bin/queltwin" || bad "help from the installed copy"

[ $fail -eq 0 ] && { echo "installed tree:"; (cd "$root" && find . -mindepth 1 | sort); }
exit $fail
