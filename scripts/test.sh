#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, every fuzz target for 30 seconds from its seed
# corpus, then the suite of the normal build, whose summary closes the output.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"

build="$root/build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)"

bash "$root/scripts/sanitize.sh" "$root/build-asan"
JOBS="$(nproc)" bash "$root/scripts/fuzz.sh" 30

ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
