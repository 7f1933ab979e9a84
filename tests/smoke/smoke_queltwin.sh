#!/usr/bin/env bash
# Runs the real program in a real X server: opens two files, presses F3, takes a screenshot,
# presses Alt+F4, and checks the exit status and the settings file it left; then starts it with
# one file and looks for the second file's dialog by its exact caption.
# Usage: smoke_queltwin.sh QUELTWIN SCREENSHOT [FILE1 FILE2]
# Without two files it compares two small C files of its own.
set -euo pipefail
program=$1
screenshot=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
unset QT_QPA_PLATFORM

cat > "$work/first.c" <<'C'
/* Counts the words of its input. */
#include <stdio.h>

int main(void)
{
    int c, words = 0, inword = 0;
    while ((c = getchar()) != EOF) {
        if (c == ' ' || c == '\n' || c == '\t')
            inword = 0;
        else if (!inword) {
            inword = 1;
            ++words;
        }
    }
    printf("%d\n", words);
    return 0;
}
C
cat > "$work/second.c" <<'C'
/* Counts the words and lines of its input. */
#include <stdio.h>

int main(void)
{
    int c, words = 0, lines = 0, inword = 0;
    while ((c = getchar()) != EOF) {
        if (c == '\n')
            ++lines;
        if (c == ' ' || c == '\n' || c == '\t')
            inword = 0;
        else if (!inword) {
            inword = 1;
            ++words;
        }
    }
    printf("%d %d\n", words, lines);
    return 0;
}
C

file1="$work/first.c"
file2="$work/second.c"
if [ $# -ge 4 ]; then
  file1=$3
  file2=$4
fi

# The inner part runs inside the X server.
cat > "$work/inside.sh" <<'INSIDE'
set -u
program=$1; work=$2; screenshot=$3; file1=$4; file2=$5
# A server that another run took from under us counts as no server: the outer part tries again.
xdotool getdisplaygeometry > /dev/null 2>&1 || exit 0
touch "$work/started"
"$program" "$file1" "$file2" > "$work/out.log" 2>&1 &
pid=$!
window=
for _ in $(seq 300); do
  window=$(xdotool search --onlyvisible --name '^Quelt for Windows$' 2>/dev/null | head -1)
  [ -n "$window" ] && break
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
if [ -z "$window" ]; then echo "no window appeared"; kill $pid 2>/dev/null; exit 10; fi
xdotool windowfocus --sync "$window"
# Shuffle the windows first, so that F3 has something to do.
xdotool key --window "$window" alt+w c 2>/dev/null || true
xdotool key F3
# Wait until the screen has settled: two screenshots in a row alike.
previous=
for _ in $(seq 50); do
  import -window root "$screenshot"
  current=$(md5sum < "$screenshot")
  [ "$current" = "$previous" ] && break
  previous=$current
done
xdotool key alt+F4
for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then echo "still running after Alt+F4"; kill $pid; exit 11; fi
wait $pid || exit $?

# One name: the dialog for the second file carries its caption as it is, trailing blank included,
# in the name a window manager shows (nothing appended to it).
"$program" "$file1" >> "$work/out.log" 2>&1 &
pid=$!
dialog=
for _ in $(seq 300); do
  dialog=$(xdotool search --onlyvisible --name '^Select second match file' 2>/dev/null | head -1)
  [ -n "$dialog" ] && break
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
if [ -z "$dialog" ]; then echo "no dialog for the second file appeared"; kill $pid 2>/dev/null; exit 12; fi
shown=$(xprop -id "$dialog" _NET_WM_NAME)
if [ "$shown" != '_NET_WM_NAME(UTF8_STRING) = "Select second match file "' ]; then
  echo "the dialog is captioned: $shown"; kill $pid 2>/dev/null; exit 13
fi
# Cancel it; under load the first key may come before the dialog takes keys.
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^Select second match file' > /dev/null 2>&1 || break
  xdotool windowfocus --sync "$dialog" 2>/dev/null
  xdotool key Escape
  sleep 0.2
done
window=$(xdotool search --onlyvisible --name '^Quelt for Windows$' 2>/dev/null | head -1)
xdotool windowfocus --sync "$window"
xdotool key alt+F4
for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then echo "still running after Alt+F4"; kill $pid; exit 11; fi
wait $pid
INSIDE

# Several X servers may start at once on this machine; one that does not come up is retried.
status=0
for _ in 1 2 3 4 5; do
  rm -f "$work/started"
  status=0
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/inside.sh" "$program" "$work" "$screenshot" "$file1" "$file2" || status=$?
  [ -f "$work/started" ] && break
  sleep 1
done
[ -f "$work/started" ] || { echo "no X server came up"; exit 1; }
if [ "$status" -ne 0 ]; then
  echo "queltwin ended with status $status"
  cat "$work/out.log" 2>/dev/null || true
  exit 1
fi

ini="$XDG_CONFIG_HOME/queltwin.ini"
fail=0
check() { grep -q "$1" "$ini" || { echo "queltwin.ini lacks $1"; fail=1; }; }
[ -f "$ini" ] || { echo "no queltwin.ini written"; exit 1; }
check '^\[Window\]'
check '^Size=-\?[0-9]\+ -\?[0-9]\+ [0-9]\+ [0-9]\+$'
check '^\[General\]'
check '^LookAhead=100$'
check '^TabSize=8$'
check '^EndColumn=255$'

# The screenshot shows a window, not an empty screen.
colours=$(convert "$screenshot" -format '%k' info:)
[ "$colours" -gt 8 ] || { echo "screenshot has only $colours colours"; fail=1; }
[ $fail -eq 0 ] && echo "smoke test passed; screenshot in $screenshot"
exit $fail
