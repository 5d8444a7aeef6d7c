#!/usr/bin/env bash
# Builds the browser host: the program as WebAssembly and the page's files,
# into DIR/site (default build/web/site, where build/'s korven-pack web
# takes them from). Needs clang, wasi-libc, the wasm32
# libc++, binaryen and esbuild (scripts/install-deps.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build/web}
[ $# -gt 0 ] && shift
cmake -S hosts/web -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/Wasm32Wasi.cmake" "$@" >/dev/null
cmake --build "$dir"
