#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the whole tree with GCC and
# with clang, warnings as errors, and the suite of the clang build; the suite under
# AddressSanitizer and UndefinedBehaviorSanitizer; every fuzz target for 30 seconds from its seed
# corpus; then the suite of the GCC build, whose summary closes the output.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"

# The layout of every C++ file, before anything is built.
bash "$root/scripts/check_format.sh" "$root"

# Tests and benchmarks are asked for by name, so that a missing framework fails the run.
build="$root/build"
cmake -S "$root" -B "$build" --preset dev -DQUELT_TESTS=ON -DQUELT_BENCH=ON
cmake --build "$build" -j "$(nproc)"

clang_build="$root/build-clang"
cmake -S "$root" -B "$clang_build" --preset clang -DQUELT_TESTS=ON -DQUELT_BENCH=ON >/dev/null
cmake --build "$clang_build" -j "$(nproc)"
ctest --test-dir "$clang_build" --output-on-failure -j "$(nproc)" >"$clang_build/ctest.log" 2>&1 ||
  { cat "$clang_build/ctest.log"; exit 1; }
echo "clang build: $(grep -E '% tests passed' "$clang_build/ctest.log")"

bash "$root/scripts/sanitize.sh" "$root/build-asan"
JOBS="$(nproc)" bash "$root/scripts/fuzz.sh" 30

ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
