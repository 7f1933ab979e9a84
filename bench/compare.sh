#!/usr/bin/env bash
# Times quelt-cmp against GNU diff as whole processes on the standard pairs of files:
# builds in Release, generates the pairs into a temporary folder, alternates the two programs
# (a warm-up of each, then RUNS runs of each, in turn), and prints the median wall times, their
# ratio, the peak memory of each, the memory bound of each pair, the growth of the time from
# 1,000,000 to 4,000,000 lines, and whether the 4,000,000-line pair is compared under a limit
# of address space.
#   RUNS=21 bench/compare.sh         more runs (11 at least)
#   QUELT_BENCH_BUILD=DIR            build folder (default: build-release at the root)
#   QUELT_CMP=PROGRAM                time this quelt-cmp instead of building one (an older build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${QUELT_BENCH_BUILD:-$root/build-release}
runs=${RUNS:-11}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUELT_GUI=OFF -DQUELT_BENCH=ON \
  >/dev/null
cmake --build "$build" --target quelt-cmp quelt-make-pairs -j4 >/dev/null
quelt=${QUELT_CMP:-$build/cli/quelt-cmp}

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
    "6 braces, look-ahead 32767|pair6-a.c|pair6-b.c|--look-ahead 32767"
    "6 braces, default look-ahead|pair6-a.c|pair6-b.c|"
    "7 short lines, look-ahead 32767|pair7-a.txt|pair7-b.txt|--look-ahead 32767"
    "8 10,000 lines, 0.1%|pair8-a.c|pair8-b.c|"
    "9 100,000 lines, 0.1%|pair9-100k-a.c|pair9-100k-b.c|"
    "9 1,000,000 lines, 0.1%|pair9-1m-a.c|pair9-1m-b.c|"
    "9 4,000,000 lines, 0.1%|pair9-4m-a.c|pair9-4m-b.c|"
)

printf '| %-32s | %15s | %9s | %8s | %6s | %9s | %9s | %6s | %9s |\n' \
    "pair" "lines" "quelt ms" "diff ms" "q / d" "quelt KB" "diff KB" "q / d" "bound KB"
printf '|%s|%s|%s|%s|%s|%s|%s|%s|%s|\n' "----------------------------------" \
    "----------------:" "----------:" "---------:" "-------:" "----------:" "----------:" \
    "-------:" "----------:"
declare -A wall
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
    wall[$f1]=$qm
    la=$(wc -l <"$a")
    lb=$(wc -l <"$b")
    # 3 times the files' bytes plus 32 bytes a line.
    bound=$(( (3 * ($(stat -c %s "$a") + $(stat -c %s "$b")) + 32 * (la + lb)) / 1024 ))
    qkb=$(peak_kb "${q[@]}")
    dkb=$(peak_kb "${d[@]}")
    printf '| %-32s | %15s | %9s | %8s | %6s | %9s | %9s | %6s | %9s |\n' "$name" "$la/$lb" \
        "$(ms "$qm")" "$(ms "$dm")" "$(awk -v q="$qm" -v d="$dm" 'BEGIN { printf "%.2f", q / d }')" \
        "$qkb" "$dkb" "$(awk -v q="$qkb" -v d="$dkb" 'BEGIN { printf "%.2f", q / d }')" "$bound"
done

echo
awk -v a="${wall[pair9-1m-a.c]}" -v b="${wall[pair9-4m-a.c]}" \
    'BEGIN { printf "Growth of the wall time from 1,000,000 to 4,000,000 lines: slope %.2f (log of the time ratio over log 4)\n", log(b / a) / log(4) }'

a=$work/pair9-4m-a.c
b=$work/pair9-4m-b.c
limit=$(( (3 * ($(stat -c %s "$a") + $(stat -c %s "$b"))) / 1024 + 100 * 1024 ))
if (ulimit -v "$limit" && "$quelt" --no-settings "$a" "$b" >/dev/null 2>"$work/limited"); [ $? -le 1 ]; then
    echo "Under ulimit -v $limit KB (3 x the bytes of the 4,000,000-line pair + 100 MB): compared"
else
    echo "Under ulimit -v $limit KB (3 x the bytes of the 4,000,000-line pair + 100 MB): refused: $(head -c 200 "$work/limited")"
fi
