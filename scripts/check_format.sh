#!/usr/bin/env bash
# Checks that every C++ file of the tree is laid out as .clang-format says, without changing
# any. Prints the name of each file that is not and fails when there is one; `clang-format -i
# FILE` lays it out. Usage: scripts/check_format.sh [source folder, default the tree's root]
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$root"
format=$(command -v clang-format || command -v clang-format-14) ||
  { echo "clang-format is missing (scripts/setup.sh installs it)" >&2; exit 2; }

# The files git knows, or, outside a clone, every file beside the build folders.
if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list() { git -C "$root" ls-files -z -- '*.cpp' '*.h'; }
else
  list() { find . -path './build*' -prune -o -path './.*' -prune -o \
             -type f \( -name '*.cpp' -o -name '*.h' \) -printf '%P\0'; }
fi

# One clang-format per file, side by side; each prints its name when the layout differs.
unformatted=$(list | xargs -0 -r -P "$(nproc)" -n 1 sh -c \
  '"$0" --style=file --dry-run --Werror "$1" >/dev/null 2>&1 || printf "%s\n" "$1"' "$format" |
  sort)
if [ -n "$unformatted" ]; then
  count=$(printf '%s\n' "$unformatted" | wc -l)
  printf '%s\n' "$unformatted"
  echo "$count file(s) differ from .clang-format; clang-format -i lays them out" >&2
  exit 1
fi
echo "every C++ file is laid out as .clang-format says"
