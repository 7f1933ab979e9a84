#!/usr/bin/env bash
# How soon the desktop program is on the screen, and how soon Esc stops a match, on the
# 4,000,000-line pair of pair 9: starts queltwin on the pair with QUELT_TIMINGS, sends Esc with
# xdotool as soon as the match has begun, and prints for each run the time from the launch to
# the first paint and from the Esc sent to the end of the run. Needs an X server with a window
# manager on DISPLAY, and xdotool.
#   bench/responsiveness.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$1
runs=${2:-5}
: "${DISPLAY:?an X server with a window manager}"
command -v xdotool >/dev/null || { echo "xdotool is missing (scripts/setup.sh installs it)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/quelt-make-growth" "$work" 4000000
mkdir "$work/config"

now_ms() { local t=${EPOCHREALTIME/./}; echo $((t / 1000)); }
# The milliseconds after main of the first line holding STAGE (after line FROM), or nothing.
stage_ms() { tail -n +"${3:-1}" "$1" | grep -m1 "queltwin: $2" | sed -E 's/.* ([0-9]+) ms$/\1/'; }

for run in $(seq "$runs"); do
    log=$work/log.$run
    : >"$log"
    launch=$(now_ms)
    XDG_CONFIG_HOME=$work/config QUELT_TIMINGS=1 "$build/app/queltwin" \
        "$work/pair9-4000000-a.c" "$work/pair9-4000000-b.c" 2>"$log" &
    pid=$!
    for _ in $(seq 20000); do grep -q "match started" "$log" && break; sleep 0.001; done
    sent=$(now_ms)
    xdotool key Escape
    for _ in $(seq 400); do grep -q "result shown" "$log" && break; sleep 0.05; done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true

    main=$(grep -m1 "main at" "$log" | sed -E 's/.*main at ([0-9]+) ms.*/\1/')
    paint=$(stage_ms "$log" "first paint")
    from=$(grep -n -m1 "Esc seen" "$log" | cut -d: -f1 || true)
    if [ -z "$from" ]; then
        echo "run $run: first paint $((main + paint - launch)) ms after the launch; Esc came after the match"
        continue
    fi
    ended=$(stage_ms "$log" "run ended" "$from")
    seen=$(stage_ms "$log" "Esc seen")
    echo "run $run: first paint $((main + paint - launch)) ms after the launch;" \
        "Esc seen $((main + seen - sent)) ms and the run ended $((main + ended - sent)) ms after it was sent"
done
