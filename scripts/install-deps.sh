#!/usr/bin/env bash
# Installs the Debian packages that are missing, with sudo when not root.
#   install-deps.sh           what building and running the reader needs
#   install-deps.sh --tests   that, and what the tests, the browser host,
#                             the package check and the fuzzers need, with
#                             the browser tests' npm packages (tests/web/,
#                             as package-lock.json records them)
set -euo pipefail
cd "$(dirname "$0")/.."

# korven, korven-pack, korven-render, the default book and the window host;
# the terminal host reads terminfo (libncurses-dev's libtinfo); `korven-pack
# import` reads Markdown with cmark-gfm and EPUB with libzip and libxml2,
# found through pkg-config.
reader_packages=(cmake ninja-build g++ gzip pkg-config libpng-dev libsdl2-dev libncurses-dev nlohmann-json3-dev
  libcmark-gfm-dev libcmark-gfm-extensions-dev libzip-dev libxml2-dev)
# GoogleTest, Google Benchmark; tmux for the terminal host's tests, an X
# server of their own (xvfb) for the window host's, pandoc and bible-kjv
# for the import's (they make an EPUB); python3 for serve-web.sh, xz for
# korven-pack bench; clang-format and clang-tidy; clang with libFuzzer; the
# browser host: clang with WASI's C library and the wasm32 C++ library,
# binaryen for Asyncify, esbuild to join the page's modules, chromium and
# Node.js for its tests; dpkg-dev and lintian for the package.
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev tmux xvfb pandoc bible-kjv python3 xz-utils
  clang-format clang-tidy clang libclang-rt-14-dev
  wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32 binaryen esbuild chromium nodejs
  dpkg-dev lintian)

case "${1:-}" in
  "") wanted=("${reader_packages[@]}") ;;
  --tests) wanted=("${reader_packages[@]}" "${test_packages[@]}") ;;
  *)
    echo "usage: $0 [--tests]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Some Node.js packages bring npm along; Debian's comes on its own.
if [ "${1:-}" = --tests ] && ! command -v npm >/dev/null; then missing+=(npm); fi

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

# The lock file's versions exactly; no browser is downloaded (playwright-core
# drives the chromium installed above).
if [ "${1:-}" = --tests ] &&
  { [ ! -d tests/web/node_modules ] || [ tests/web/package-lock.json -nt tests/web/node_modules ]; }; then
  npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
fi
