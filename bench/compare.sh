#!/usr/bin/env bash
# Times quelt-cmp against GNU diff as whole processes on the standard pairs of files:
# builds in Release, generates the pairs into a temporary folder, alternates the two programs
# (a warm-up of each, then RUNS runs of each), and prints the median wall times, their ratio
# and the peak memory of each.
#   RUNS=9 bench/compare.sh          more runs
#   QUELT_BENCH_BUILD=DIR            build folder (default: build-release at the root)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUELT_BENCH_BUILD:-$root/build-release}
runs=${RUNS:-7}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUELT_GUI=OFF -DQUELT_BENCH=ON \
  >/dev/null
cmake --build "$build" --target quelt-cmp quelt-make-pairs -j4 >/dev/null
quelt=$build/cli/quelt-cmp

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/quelt-make-pairs" "$work"

# Wall time of one run in microseconds; the output goes nowhere, the exit status is ignored.
wall_us() {
    local start=$EPOCHREALTIME
    "$@" >/dev/null 2>&1 || true
    local end=$EPOCHREALTIME
    echo $(( ${end/./} - ${start/./} ))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

peak_kb() {
    /usr/bin/time -f '%M' -o "$work/peak" "$@" >/dev/null 2>&1 || true
    tail -n 1 "$work/peak"
}

ms() { awk -v us="$1" 'BEGIN { printf "%.1f", us / 1000 }'; }

# name | file 1 | file 2 | quelt-cmp options
pairs=(
    "1 source, 1% changed|pair1-a.c|pair1-b.c|"
    "2 same, ExpandTabs|pair2-a.c|pair2-b.c|--expand-tabs"
    "3 unrelated, look-ahead 32767|pair3-a.txt|pair3-b.txt|--look-ahead 32767"
    "4 1,000,000 lines, 0.1%|pair4-a.c|pair4-b.c|"
    "5 300-char lines, 0.1%|pair5-a.txt|pair5-b.txt|"
)

printf '| %-30s | %15s | %12s | %9s | %13s | %12s | %10s |\n' \
    "pair" "lines" "quelt-cmp ms" "diff ms" "quelt / diff" "quelt KB" "diff KB"
printf '|%s|%s|%s|%s|%s|%s|%s|\n' "--------------------------------" "----------------:" \
    "-------------:" "----------:" "--------------:" "-------------:" "-----------:"
for entry in "${pairs[@]}"; do
    IFS='|' read -r name f1 f2 opts <<<"$entry"
    a=$work/$f1
    b=$work/$f2
    # shellcheck disable=SC2206
    q=("$quelt" --no-settings $opts "$a" "$b")
    d=(diff "$a" "$b")
    wall_us "${q[@]}" >/dev/null
    wall_us "${d[@]}" >/dev/null
    qt=()
    dt=()
    for ((r = 0; r < runs; r++)); do
        qt+=("$(wall_us "${q[@]}")")
        dt+=("$(wall_us "${d[@]}")")
    done
    qm=$(printf '%s\n' "${qt[@]}" | median)
    dm=$(printf '%s\n' "${dt[@]}" | median)
    lines="$(wc -l <"$a") / $(wc -l <"$b")"
    ratio=$(awk -v q="$qm" -v d="$dm" 'BEGIN { printf "%.2f", q / d }')
    printf '| %-30s | %15s | %12s | %9s | %13s | %12s | %10s |\n' "$name" "${lines// /}" \
        "$(ms "$qm")" "$(ms "$dm")" "$ratio" "$(peak_kb "${q[@]}")" "$(peak_kb "${d[@]}")"
done
a4=$(stat -c %s "$work/pair4-a.c")
b4=$(stat -c %s "$work/pair4-b.c")
l4=$(( $(wc -l <"$work/pair4-a.c") + $(wc -l <"$work/pair4-b.c") ))
echo
echo "Pair 4 memory bound: 3 x $((a4 + b4)) bytes + 64 x $l4 lines = $(( (3 * (a4 + b4) + 64 * l4) / 1024 )) KB"
