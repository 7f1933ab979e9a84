#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer and runs them side by side, each for a
# bounded time. Usage: scripts/fuzz.sh [seconds per target, default 30] [target ...]
# Each target starts from its seed corpus in tests/fuzz/corpus/<name> and works in a copy of it
# under the build folder (FUZZ_BUILD, default build-fuzz); an input that breaks something is
# written to the build folder's findings/ and the script fails. Once the fault is fixed, keep
# the input by copying it into the seed corpus: the normal test suite replays every seed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds="${1:-30}"
shift || true
build="${FUZZ_BUILD:-$root/build-fuzz}"
jobs="${JOBS:-4}"  # build jobs

cxx=$(command -v clang++ || command -v clang++-14)
cmake -S "$root" -B "$build" --preset fuzz -DCMAKE_CXX_COMPILER="$cxx" >/dev/null

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in "$root"/tests/fuzz/corpus/*/; do
    name=$(basename "$dir")
    [ -f "$root/tests/fuzz/${name}_fuzz.cpp" ] && targets+=("$name")
  done
fi
cmake --build "$build" -j "$jobs" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
findings="$build/findings"
mkdir -p "$findings"
# The targets run side by side, one process each.
pids=()
for name in "${targets[@]}"; do
  work="$build/corpus/$name"
  mkdir -p "$work"
  cp -n "$root/tests/fuzz/corpus/$name"/* "$work"/ 2>/dev/null || true
  dict=()
  [ -f "$root/tests/fuzz/$name.dict" ] && dict=(-dict="$root/tests/fuzz/$name.dict")
  "$build/tests/fuzz/fuzz_$name" "$work" "${dict[@]}" -max_total_time="$seconds" \
    -timeout=20 -rss_limit_mb=4096 -max_len=8192 -print_final_stats=1 \
    -artifact_prefix="$findings/$name-" >"$build/fuzz_$name.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  name=${targets[$i]}
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/fuzz_$name.log")
    echo "fuzz_$name: ${seconds}s, $runs runs, no finding"
  else
    failed=1
    tail -n 60 "$build/fuzz_$name.log"
    echo "!! fuzz_$name found a problem; the input is in $findings" >&2
  fi
done
exit $failed
