#!/usr/bin/env bash
# Runs the real program in a real X server under a window manager (openbox) with stored window
# placements that reach past the screen, and checks that the frame, border and caption included,
# lies wholly on the screen, with the hint bar at its bottom inside it; then that the placement
# written at the end is the frame's outer rectangle, so that it reads back the same.
# Usage: frame_on_screen.sh QUELTWIN FILE1 FILE2 SCREENSHOT_PREFIX
set -uo pipefail
program=$1
file1=$2
file2=$3
shots=$4

for tool in xvfb-run xdotool xprop xwininfo openbox import; do
  command -v $tool > /dev/null || { echo "FAIL: $tool is missing (scripts/setup.sh installs it)"; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset QT_QPA_PLATFORM

# Runs inside the X server. Usage: inside.sh PROGRAM CONFIG FILE1 FILE2 SHOT
cat > "$work/inside.sh" <<'INSIDE'
set -u
program=$1; config=$2; file1=$3; file2=$4; shot=$5
xdotool getdisplaygeometry > /dev/null 2>&1 || exit 0
touch "$config/started"
openbox > "$config/openbox.log" 2>&1 &
wm=$!
# The window manager is at work once it has announced itself on the root window.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
XDG_CONFIG_HOME=$config "$program" "$file1" "$file2" > "$config/out.log" 2>&1 &
pid=$!
window=
for _ in $(seq 300); do
  window=$(xdotool search --onlyvisible --name '^Quelt for Windows$' 2>/dev/null | head -1)
  [ -n "$window" ] && break
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
[ -n "$window" ] || { echo "FAIL: no window appeared"; kill $pid $wm 2>/dev/null; exit 10; }
read -r sw sh < <(xdotool getdisplaygeometry)
# The client area and the border around it, until two looks in a row agree. A loaded machine
# can keep the window manager from framing the window for seconds.
previous=
for _ in $(seq 100); do
  x=$(xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left X: *//p')
  y=$(xwininfo -id "$window" | sed -n 's/^ *Absolute upper-left Y: *//p')
  w=$(xwininfo -id "$window" | sed -n 's/^ *Width: *//p')
  h=$(xwininfo -id "$window" | sed -n 's/^ *Height: *//p')
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ' ')
  current="$x $y $w $h $extents"
  [ -n "$extents" ] && [ "$current" = "$previous" ] && break
  previous=$current
  sleep 0.1
done
[ -n "$extents" ] || { echo "FAIL: the window manager gave no frame extents"; kill $pid $wm; exit 12; }
IFS=, read -r left right top bottom <<< "$extents"
outer_left=$((x - left)); outer_top=$((y - top))
outer_right=$((x + w + right)); outer_bottom=$((y + h + bottom))
echo "frame $outer_left,$outer_top to $outer_right,$outer_bottom on a ${sw}x${sh} screen"
status=0
if [ $outer_left -lt 0 ] || [ $outer_top -lt 0 ] || [ $outer_right -gt "$sw" ] || [ $outer_bottom -gt "$sh" ]; then
  echo "FAIL: the frame reaches past the screen"
  status=13
fi
echo "$outer_left $outer_top $((outer_right - outer_left)) $((outer_bottom - outer_top))" > "$config/outer"
import -window root "$shot" 2>/dev/null
xdotool windowfocus --sync "$window" 2>/dev/null
xdotool key --clearmodifiers alt+F4
for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then echo "FAIL: still running after Alt+F4"; kill $pid; status=11; fi
kill $wm 2>/dev/null
exit $status
INSIDE

failures=0
# stored value | the outer rectangle expected on a 1280x1024 screen
while IFS='|' read -r stored expected; do
  config=$work/config-${#stored}
  mkdir -p "$config"
  printf '[Window]\nSize=%s\n' "$stored" > "$config/queltwin.ini"
  status=0
  # Again when no X server came up, or when the window manager never framed the window: on a
  # loaded machine two servers started at once can race for one display. A fault of the
  # program's shows on every try.
  for _ in 1 2 3 4 5; do
    rm -f "$config/started"
    status=0
    xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/inside.sh" "$program" "$config" \
      "$file1" "$file2" "$shots-${stored// /_}.png" || status=$?
    [ -f "$config/started" ] && [ $status -ne 12 ] && break
    sleep 1
  done
  [ -f "$config/started" ] || { echo "FAIL: no X server came up"; exit 1; }
  if [ $status -ne 0 ]; then
    echo "  (Size=$stored)"; cat "$config/out.log"; failures=$((failures + 1)); continue
  fi
  outer=$(cat "$config/outer")
  [ "$outer" = "$expected" ] || { echo "FAIL: Size=$stored placed the frame at $outer, not $expected"; failures=$((failures + 1)); }
  written=$(sed -n 's/^Size=//p' "$config/queltwin.ini")
  [ "$written" = "$outer" ] || { echo "FAIL: Size=$stored: the end wrote '$written', the frame was '$outer'"; failures=$((failures + 1)); }
done <<'ROWS'
-20 -20 5000 5000|0 0 1280 1024
100 100 10 10|100 100 1180 924
200 150 640 480|200 150 640 480
ROWS

if [ $failures -ne 0 ]; then echo "$failures failure(s)"; exit 1; fi
echo "frame on the screen for every stored placement; pictures in $shots-*.png"
