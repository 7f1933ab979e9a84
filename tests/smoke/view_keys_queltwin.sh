#!/usr/bin/env bash
# Runs the real program in a real X server with a window manager, the files aligned and
# scrolling together, and drives it with real keys: Page Down in file window 1 must move file
# window 2 to the same rows, Alt+Down must bring the next difference into view in both.
# Line numbers are hidden, so that two windows showing the same rows look alike pixel for pixel.
# Usage: view_keys_queltwin.sh QUELTWIN SCREENSHOT_FOLDER
set -euo pipefail
program=$1
shots=$2
mkdir -p "$shots"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
mkdir -p "$XDG_CONFIG_HOME"
unset QT_QPA_PLATFORM

# 300 lines, each its own; file 2 has three lines more after line 6 and changes line 151.
for i in $(seq 0 299); do printf 'row %03d: the quick brown fox number %d\n' "$i" $((i * 7 % 101)); done > "$work/one.txt"
awk 'NR == 7 { print "inserted line one"; print "inserted line two"; print "inserted line three" }
     NR == 151 { print "row 150: the quick brown fox changed here"; next } { print }' \
  "$work/one.txt" > "$work/two.txt"
printf '[General]\nHideLineNums=TRUE\n\n[View]\nAlignFiles=TRUE\nScrollTogether=TRUE\n\n[Window]\nSize=0 0 1200 900\n' \
  > "$XDG_CONFIG_HOME/queltwin.ini"

cat > "$work/inside.sh" <<'INSIDE'
set -u
program=$1; work=$2; shots=$3
xdotool getdisplaygeometry > /dev/null 2>&1 || exit 0
touch "$work/started"
if command -v openbox > /dev/null; then
  openbox > "$work/openbox.log" 2>&1 &
  # Ready once it has loaded its theme, which it names on the root window.
  for _ in $(seq 100); do xprop -root _OB_THEME 2>/dev/null | grep -q = && break; sleep 0.1; done
fi
"$program" "$work/one.txt" "$work/two.txt" > "$work/out.log" 2>&1 &
pid=$!
window=
for _ in $(seq 300); do
  window=$(xdotool search --onlyvisible --name '^Quelt for Windows$' 2>/dev/null | head -1)
  [ -n "$window" ] && break
  kill -0 $pid 2>/dev/null || break
  sleep 0.1
done
if [ -z "$window" ]; then echo "no window appeared"; kill $pid 2>/dev/null; exit 10; fi
xdotool windowfocus --sync "$window" 2>/dev/null || true

# A screenshot once the screen shows the same twice in a row.
settled() {
  local previous= current
  for _ in $(seq 50); do
    import -window root "$1"
    current=$(md5sum < "$1")
    [ "$current" = "$previous" ] && return 0
    previous=$current
    sleep 0.1
  done
}
# The text areas: file window 1 in the left half of the frame, file window 2 in the right
# half; the right strip is a little wider, so that the left one can be looked for in it.
# `$3` is the strip's top (a row well below the inserted lines by default).
left() { convert "$1" -crop 450x200+10+"${3:-250}" +repage "$2"; }
right() { convert "$1" -crop 470x200+605+"${3:-250}" +repage "$2"; }
# Whether `$2` appears in `$1` at the same height, pixel for pixel.
same_rows() {
  local found
  found=$(compare -metric AE -subimage-search "$1" "$2" null: 2>&1 || true)
  case "$found" in "0 @ "*",0") return 0 ;; *) return 1 ;; esac
}
# Pixels of the differing lines' blue in the top rows of a text area.
blue_on_top() {
  convert "$1" -crop 450x60+"$2"+100 +repage txt:- |
    awk -F'[(),]' 'NR > 1 && $(NF-1) + 0 > 150 && $(NF-3) + 0 < 100 && $(NF-2) + 0 < 100 { n++ }
                   END { print n + 0 }'
}
fail() { echo "$1"; kill $pid 2>/dev/null; exit "$2"; }

settled "$shots/view-keys-start.png"
left "$shots/view-keys-start.png" "$work/left-start.png"
right "$shots/view-keys-start.png" "$work/right-start.png"
# Aligned, the lines after file 2's extra lines stand on the same rows in both windows.
same_rows "$work/right-start.png" "$work/left-start.png" || fail "the files are not aligned" 19
# Into file window 1, then Page Down.
xdotool mousemove 300 400 click 1
sleep 0.3
xdotool key Next
settled "$shots/view-keys-page-down.png"
left "$shots/view-keys-page-down.png" "$work/left-paged.png"
right "$shots/view-keys-page-down.png" "$work/right-paged.png"
moved=$(compare -metric AE "$work/right-start.png" "$work/right-paged.png" null: 2>&1 || true)
[ "${moved%% *}" != "0" ] || fail "Page Down in file window 1 left file window 2 where it was" 20
same_rows "$work/right-paged.png" "$work/left-paged.png" ||
  fail "after Page Down the two windows show different rows" 21

xdotool key alt+Down
settled "$shots/view-keys-next-difference.png"
left "$shots/view-keys-next-difference.png" "$work/left-next.png"
moved=$(compare -metric AE "$work/left-paged.png" "$work/left-next.png" null: 2>&1 || true)
[ "${moved%% *}" != "0" ] || fail "Alt+Down did not move file window 1" 22
for x in 10 610; do
  n=$(blue_on_top "$shots/view-keys-next-difference.png" $x)
  [ "$n" -gt 50 ] || fail "after Alt+Down no differing line in the top rows at x=$x ($n)" 23
done

xdotool key alt+F4
for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then echo "still running after Alt+F4"; kill $pid; exit 11; fi
wait $pid
INSIDE

status=0
for _ in 1 2 3 4 5; do
  rm -f "$work/started"
  status=0
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/inside.sh" "$program" "$work" "$shots" || status=$?
  [ -f "$work/started" ] && break
  sleep 1
done
[ -f "$work/started" ] || { echo "no X server came up"; exit 1; }
if [ "$status" -ne 0 ]; then
  echo "the keys test failed with status $status; screenshots in $shots"
  cat "$work/out.log" 2>/dev/null || true
  exit 1
fi
grep -q '^AlignFiles=TRUE$' "$XDG_CONFIG_HOME/queltwin.ini" || { echo "the View section was not kept"; exit 1; }
echo "Page Down and Alt+Down moved both windows together; screenshots in $shots"
