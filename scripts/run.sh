#!/usr/bin/env bash
# Installs what building and running the reader needs, builds the reader,
# korven-pack, korven-render and the default book into build/, and opens
# the book. Host options and the DOS switch are passed on: run.sh --terminal /m
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build"
"$here/scripts/install-deps.sh"
# A new build folder leaves the tests and benchmarks out, as their packages
# may be missing; one that test.sh has made keeps them, unbuilt here.
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$here" -B "$build" -G Ninja -DKORVEN_TESTS=OFF -DKORVEN_BENCH=OFF >/dev/null
fi
cmake --build "$build" --target korven korven-pack korven-render korven-book
cd "$build/books/korven"
exec "$build/hosts/korven" "$@"
