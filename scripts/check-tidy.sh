#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over the tree's C++ sources as
# the build compiles them, and fails on any finding. Needs a configured
# build folder for its compile_commands.json: check-tidy.sh [BUILD].
set -euo pipefail
cd "$(dirname "$0")/.."
root="$(pwd)"
build="${1:-build}"
if [ ! -f "$build/compile_commands.json" ]; then
  echo "check-tidy: no $build/compile_commands.json; configure the build first (scripts/build.sh $build)" >&2
  exit 2
fi
# The sources the tree keeps and the build compiles: generated ones are the
# generator's; headers are checked through the sources that include them.
mapfile -t sources < <(git ls-files '*.cpp' | grep -v '^machine/font/RomFont8x16.cpp$' | while read -r file; do
  grep -qF "\"$root/$file\"" "$build/compile_commands.json" && echo "$root/$file"
done)
headers="^$root/(app|bench|book|books|commands|common|compiler|copy|format|hosts|machine|render|settings|tests|ui)/"
jobs="$(nproc)"
# The build's warnings as errors would stop clang-tidy at the first warning
# that clang, unlike the build's compiler, gives.
tidy() {
  if command -v run-clang-tidy >/dev/null; then
    run-clang-tidy -quiet -p "$build" -j "$jobs" -header-filter="$headers" -extra-arg=-Wno-error "$@"
  else
    printf '%s\n' "$@" |
      xargs -P "$jobs" -n 4 clang-tidy --quiet -p "$build" --header-filter="$headers" --extra-arg=-Wno-error
  fi
}
tidy "${sources[@]}" >"$build/clang-tidy.log" 2>&1 || {
  # Each finding once (a header's comes with every source that includes
  # it), without the colours run-clang-tidy always asks for.
  sed 's/\x1b\[[0-9;]*m//g' "$build/clang-tidy.log" | grep -E ': (warning|error):' | sort -u >&2
  echo "check-tidy: findings above (all of its output in $build/clang-tidy.log)" >&2
  exit 1
}
