#!/usr/bin/env bash
# Checks that the C++ sources follow .clang-format, without changing them.
#   tools/check_format.sh          every C++ file of the tree
#   tools/check_format.sh BASE     only the files changed since BASE (a commit)
# Prints the places that differ and exits 1 when any file is not formatted.
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check_format: clang-format is not installed" >&2; exit 2; }
patterns=('*.h' '*.cpp')
if [ $# -gt 0 ]; then
  mapfile -t files < <(git diff --name-only --diff-filter=d "$(git merge-base "$1" HEAD)" -- "${patterns[@]}")
else
  mapfile -t files < <(git ls-files -- "${patterns[@]}")
fi
[ ${#files[@]} -eq 0 ] && { echo "check_format: no C++ files to check"; exit 0; }
if printf '%s\0' "${files[@]}" | xargs -0 -n 50 -P 8 clang-format --dry-run --Werror; then
  echo "check_format: ${#files[@]} files follow .clang-format"
else
  echo "check_format: files above differ from .clang-format (clang-format -i <file> formats one)"
  exit 1
fi
