#!/usr/bin/env bash
# How soon the desktop program shows the result of a match, from its launch: starts queltwin
# with QUELT_TIMINGS on pair 4 (1,000,000 lines) and on pair 6 (the brace pair, look-ahead
# 32767), alternating, and prints each run and the median of the time from the launch to the
# moment the result is shown (the program's "result shown", after its first repaint with the
# result). Needs an X server with a window manager on DISPLAY.
#   bench/result_time.sh BUILD_DIR [RUNS]
set -euo pipefail
build=$1
runs=${2:-7}
: "${DISPLAY:?an X server with a window manager}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/quelt-make-pairs" "$work" >/dev/null
mkdir -p "$work/config4" "$work/config6"
printf '[General]\nLookAhead=32767\n' >"$work/config6/queltwin.ini"

now_ms() { local t=${EPOCHREALTIME/./}; echo $((t / 1000)); }

# Milliseconds from the launch to "result shown" for one run of queltwin on FILE1 FILE2.
one_run() {
    local config=$1 a=$2 b=$3 log=$work/log
    : >"$log"
    # The settings file is written back at exit: each run starts from the same one.
    cp -r "$config" "$work/run-config"
    local launch
    launch=$(now_ms)
    XDG_CONFIG_HOME=$work/run-config QUELT_TIMINGS=1 "$build/app/queltwin" "$a" "$b" 2>"$log" &
    local pid=$!
    for _ in $(seq 600); do grep -q "result shown" "$log" && break; sleep 0.01; done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    rm -rf "$work/run-config"
    local main shown
    main=$(grep -m1 "main at" "$log" | sed -E 's/.*main at ([0-9]+) ms.*/\1/')
    shown=$(grep -m1 "result shown" "$log" | sed -E 's/.* ([0-9]+) ms$/\1/')
    echo $((main + shown - launch))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

four=()
six=()
for run in $(seq "$runs"); do
    four+=("$(one_run "$work/config4" "$work/pair4-a.c" "$work/pair4-b.c")")
    six+=("$(one_run "$work/config6" "$work/pair6-a.c" "$work/pair6-b.c")")
    echo "run $run: pair 4 ${four[-1]} ms, pair 6 ${six[-1]} ms"
done
echo "median: pair 4 $(printf '%s\n' "${four[@]}" | median) ms," \
    "pair 6 $(printf '%s\n' "${six[@]}" | median) ms (load average $(cut -d' ' -f1 /proc/loadavg))"
