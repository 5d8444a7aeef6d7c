#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds everything and
# runs every test: the normal build (Release) and clang-tidy over its
# sources, the browser host in headless chromium,
# the build under AddressSanitizer and
# UndefinedBehaviorSanitizer (both with warnings as errors), and a bounded
# fuzz run.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
jobs=$(nproc)

"$here/scripts/install-deps.sh"
"$here/scripts/check-format.sh"

"$here/scripts/build.sh" "$here/build" -DKORVEN_WERROR=ON -DCMAKE_BUILD_TYPE=Release
# clang-tidy reads the compile commands the build has just written.
"$here/scripts/check-tidy.sh" "$here/build"
ctest --test-dir "$here/build" --output-on-failure -j "$jobs"
"$here/scripts/test-web.sh" "$here/build"

"$here/scripts/build.sh" "$here/build-sanitize" -DKORVEN_WERROR=ON -DKORVEN_SANITIZE=ON -DKORVEN_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir "$here/build-sanitize" --output-on-failure -j "$jobs"

"$here/scripts/fuzz.sh" "${KORVEN_FUZZ_SECONDS:-60}" "${KORVEN_PARSER_FUZZ_SECONDS:-5}"
