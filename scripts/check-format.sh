#!/usr/bin/env bash
# Fails when a C++ source of the tree is not as clang-format (.clang-format)
# would write it; with --fix, formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
# The ROM font is generated; its layout is the generator's.
mapfile -t sources < <(git ls-files '*.cpp' '*.h' | grep -v '^machine/font/RomFont8x16.cpp$')
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${sources[@]}"
else
  clang-format --dry-run --Werror "${sources[@]}"
fi
