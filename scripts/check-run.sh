#!/usr/bin/env bash
# run.sh as a new user meets it, on a fresh clone of the checkout's HEAD
# where no Debian package counts as installed: it may ask for what the
# reader needs but for no package only the tests use, runs no npm, builds
# no test or benchmark, and opens the default book. The machine's packages
# are not really removed: dpkg-query, apt-get, sudo and npm are stand-ins
# on PATH that report every package missing and note what they are asked.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
test_only=(libgtest-dev libgmock-dev libbenchmark-dev tmux xvfb pandoc bible-kjv clang-format clang libclang-rt-14-dev
  clang-tidy wasi-libc libc++-14-dev-wasm32 binaryen chromium nodejs npm lintian)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clone="$work/korven"
git clone -q --no-checkout "$here" "$clone"
git -C "$clone" checkout -q "$(git -C "$here" rev-parse HEAD)"

stubs="$work/stubs"
mkdir "$stubs"
printf '#!/bin/sh\nexit 1\n' >"$stubs/dpkg-query"
printf '#!/bin/sh\necho "$*" >>"%s"\n' "$work/apt-get.txt" >"$stubs/apt-get"
printf '#!/bin/sh\necho "$*" >>"%s"\n' "$work/npm.txt" >"$stubs/npm"
printf '#!/bin/sh\nexec "$@"\n' >"$stubs/sudo"
chmod +x "$stubs"/*

started=$SECONDS
PATH="$stubs:$PATH" "$clone/scripts/run.sh" --headless --keys "ENTER ENTER DUMP:$work/page.json E ENTER"
echo "run.sh took $((SECONDS - started)) s"

failed=0
fail() {
  echo "check-run.sh: $*" >&2
  failed=1
}
asked=$(grep '^install ' "$work/apt-get.txt" || true)
echo "run.sh asked apt-get for: ${asked:-nothing}"
for package in "${test_only[@]}"; do
  [[ " $asked " != *" $package "* ]] || fail "run.sh asked for $package, which only the tests need"
done
[ ! -e "$work/npm.txt" ] || fail "run.sh ran npm $(cat "$work/npm.txt")"
built_tests=$(find "$clone/build/tests" "$clone/build/bench" -maxdepth 1 -type f -executable 2>/dev/null || true)
[ -z "$built_tests" ] || fail "run.sh built tests or benchmarks: $built_tests"
grep -q "Six Familiar Essays on the Common Life" "$work/page.json" || fail "run.sh did not open the default book"
exit "$failed"
