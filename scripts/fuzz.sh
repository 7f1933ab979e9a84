#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer and runs each for a bounded time.
# Usage: scripts/fuzz.sh [seconds per target, default 30] [target ...]
# Each target starts from its seed corpus in tests/fuzz/corpus/<name> and works in a copy of it
# under the build folder; inputs that break something are written to the build folder's
# findings/ and the script fails. Keep a finding by copying it into the seed corpus once fixed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds="${1:-30}"
shift || true
build="${FUZZ_BUILD:-$root/build-fuzz}"
jobs="${JOBS:-4}"

cxx=$(command -v clang++ || command -v clang++-14)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER="$cxx" -DQUELT_FUZZ=ON -DQUELT_SANITIZE=ON -DQUELT_GUI=OFF -DQUELT_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" >/dev/null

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
failed=0
for name in "${targets[@]}"; do
  work="$build/corpus/$name"
  mkdir -p "$work"
  cp -n "$root/tests/fuzz/corpus/$name"/* "$work"/ 2>/dev/null || true
  dict=()
  [ -f "$root/tests/fuzz/$name.dict" ] && dict=(-dict="$root/tests/fuzz/$name.dict")
  echo "== fuzz_$name for ${seconds}s"
  if ! "$build/tests/fuzz/fuzz_$name" "$work" "${dict[@]}" -max_total_time="$seconds" \
      -timeout=20 -rss_limit_mb=4096 -max_len=8192 -print_final_stats=1 \
      -artifact_prefix="$findings/$name-" 2>"$build/fuzz_$name.log"; then
    failed=1
    tail -n 60 "$build/fuzz_$name.log"
    echo "!! fuzz_$name found a problem; inputs in $findings" >&2
  else
    grep -E "stat::number_of_executed_units|stat::new_units_added" "$build/fuzz_$name.log" | sed "s/^/   /"
  fi
done
exit $failed
