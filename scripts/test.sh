#!/usr/bin/env bash
# Installs what is missing (install-deps.sh --tests), then runs every suite,
# one line each, with its whole output in build-logs/: the formatting check;
# the normal build (Release, warnings as errors) and its tests; clang-tidy
# over the normal build's sources; the browser host in headless chromium;
# the Debian package, checked by lintian; run.sh on a fresh clone without
# the test-only packages; the build under AddressSanitizer and
# UndefinedBehaviorSanitizer and its tests; a bounded run of each fuzzer.
# Ends on "N passed, N failed", and fails when any did.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
jobs=$(nproc)

"$here/scripts/install-deps.sh" --tests
source "$here/scripts/suites.sh"
suite_logs="$here/build-logs"

# A build folder run.sh made has the tests and benchmarks switched off.
normal_tests() {
  "$here/scripts/build.sh" "$here/build" -DKORVEN_WERROR=ON -DCMAKE_BUILD_TYPE=Release -DKORVEN_TESTS=ON \
    -DKORVEN_BENCH=ON &&
    ctest --test-dir "$here/build" --output-on-failure -j "$jobs"
}

# The whole real book is imported in the normal build only: under the
# sanitizers it takes minutes and goes through no code that the import's
# round-trip tests and its fuzzer do not.
sanitizer_tests() {
  "$here/scripts/build.sh" "$here/build-sanitize" -DKORVEN_WERROR=ON -DKORVEN_SANITIZE=ON -DKORVEN_BENCH=OFF \
    -DCMAKE_BUILD_TYPE=Debug &&
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir "$here/build-sanitize" --output-on-failure -j "$jobs" -E '^RealBook[.]'
}

suite format-check "$here/scripts/check-format.sh"
suite tests normal_tests
# clang-tidy reads the compile commands the normal build has written.
suite tidy "$here/scripts/check-tidy.sh" "$here/build"
suite web-tests "$here/scripts/test-web.sh" "$here/build"
suite package "$here/scripts/package.sh" "$here/build"
suite run-on-a-clone "$here/scripts/check-run.sh"
suite sanitizer-tests sanitizer_tests
counted_suites fuzzers "$here/scripts/fuzz.sh" "${KORVEN_FUZZ_SECONDS:-60}" "${KORVEN_PARSER_FUZZ_SECONDS:-5}"
suites_summary
