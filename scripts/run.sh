#!/usr/bin/env bash
# Installs what is missing, builds, and compares the two sample files.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"

build="$root/build"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j "$(nproc)"
if [ -x "$build/app/queltwin" ]; then
  exec "$build/app/queltwin" "$root/samples/first.c" "$root/samples/second.c"
fi
exec "$build/cli/quelt-cmp" "$root/samples/first.c" "$root/samples/second.c"
