#!/usr/bin/env bash
# Runs the real program in a real X server on two files, makes the Match Summary the active
# window from the Window menu, presses Ctrl+A and Ctrl+C, and checks that the clipboard holds
# exactly what quelt-cmp prints for the same files and settings.
# Usage: clipboard_queltwin.sh QUELTWIN QUELT-CMP
set -euo pipefail
program=$1
cmp_program=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME"
unset QT_QPA_PLATFORM

printf 'alpha\nbeta\n\tgamma with a tab\ndelta\nepsilon\nzeta\n' > "$work/first.txt"
printf 'alpha\nBETA\n\tgamma with a tab\ndelta\neta\nzeta\ntheta\n' > "$work/second.txt"
# Its status is 1 when the files differ, as they do here.
"$cmp_program" "$work/first.txt" "$work/second.txt" > "$work/expected.txt" || [ $? -eq 1 ]
[ "$(wc -l < "$work/expected.txt")" -gt 3 ] || { echo "quelt-cmp printed too little"; exit 1; }

cat > "$work/inside.sh" <<'INSIDE'
set -u
program=$1; work=$2
xdotool getdisplaygeometry > /dev/null 2>&1 || exit 0
touch "$work/started"
"$program" "$work/first.txt" "$work/second.txt" > "$work/out.log" 2>&1 &
pid=$!
window=
for _ in $(seq 300); do
  window=$(xdotool search --onlyvisible --name '^Quelt for Windows$' 2>/dev/null | head -1)
  [ -n "$window" ] && break
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
if [ -z "$window" ]; then echo "no window appeared"; kill $pid 2>/dev/null; exit 10; fi
# Until the clipboard holds the summary: the first keys may come before the match has run.
copied=no
for _ in $(seq 100); do
  xdotool windowfocus --sync "$window" 2>/dev/null
  # Window > 1 Match Summary, then Select All and Copy.
  xdotool key alt+w 1 ctrl+a ctrl+c
  if xclip -selection clipboard -o > "$work/clipboard.txt" 2>/dev/null &&
     cmp -s "$work/clipboard.txt" "$work/expected.txt"; then
    copied=yes
    break
  fi
  sleep 0.1
done
xdotool key alt+F4
for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then echo "still running after Alt+F4"; kill $pid; exit 11; fi
wait $pid || exit $?
[ $copied = yes ] || exit 12
INSIDE

status=0
for _ in 1 2 3 4 5; do
  rm -f "$work/started"
  status=0
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/inside.sh" "$program" "$work" || status=$?
  [ -f "$work/started" ] && break
  sleep 1
done
[ -f "$work/started" ] || { echo "no X server came up"; exit 1; }
if [ "$status" -eq 12 ]; then
  echo "the clipboard does not hold the summary quelt-cmp prints"
  diff "$work/expected.txt" "$work/clipboard.txt" || true
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "queltwin ended with status $status"
  cat "$work/out.log" 2>/dev/null || true
  exit 1
fi
echo "clipboard test passed"
