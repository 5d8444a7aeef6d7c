#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time:
# fuzz.sh SECONDS
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds=${1:-60}
CC=clang CXX=clang++ "$here/scripts/build.sh" "$here/build-fuzz" -DKORVEN_FUZZ=ON -DKORVEN_BENCH=OFF -DKORVEN_TESTS=OFF
for fuzzer in "$here"/build-fuzz/fuzz/*-fuzzer; do
  [ -x "$fuzzer" ] || continue
  corpus="$here/build-fuzz/corpus/$(basename "$fuzzer")"
  mkdir -p "$corpus"
  seeds="$(dirname "$fuzzer")/$(basename "$fuzzer" -fuzzer)-seeds"
  [ -d "$seeds" ] || seeds=""
  echo "fuzzing $(basename "$fuzzer") for ${seconds}s"
  "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 "$corpus" $seeds
done
