#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time,
# printing one line per fuzzer; the full output stays in build-fuzz/logs/.
# fuzz.sh SECONDS [PARSER_SECONDS]: the book load, layout, key script and
# terminal input fuzzers run SECONDS each, the fuzzers of the single input
# parsers (KORVEN.CNF, the compiler's inputs, the command line)
# PARSER_SECONDS each (default 5).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds=${1:-60}
parser_seconds=${2:-5}
parsers="config-records-fuzzer source-parser-fuzzer glyph-source-fuzzer picture-input-fuzzer book-dump-fuzzer command-line-fuzzer import-fuzzer"
# Lines of a failing fuzzer's log shown with its summary.
failure_lines=40
CC=clang CXX=clang++ "$here/scripts/build.sh" "$here/build-fuzz" -DKORVEN_FUZZ=ON -DKORVEN_BENCH=OFF -DKORVEN_TESTS=OFF
logs="$here/build-fuzz/logs"
mkdir -p "$logs"
failed=0
for fuzzer in "$here"/build-fuzz/fuzz/*-fuzzer; do
  [ -x "$fuzzer" ] || continue
  name="$(basename "$fuzzer")"
  corpus="$here/build-fuzz/corpus/$name"
  mkdir -p "$corpus"
  seeds="$(dirname "$fuzzer")/$(basename "$fuzzer" -fuzzer)-seeds"
  [ -d "$seeds" ] || seeds=""
  log="$logs/$name.log"
  slice=$seconds
  case " $parsers " in *" $name "*) slice=$parser_seconds ;; esac
  status=0
  "$fuzzer" -max_total_time="$slice" -rss_limit_mb=2048 -print_final_stats=1 "$corpus" $seeds >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -n 1)
  if [ "$status" -eq 0 ]; then
    result="no failure"
  else
    result="FAILED with status $status"
    failed=1
  fi
  echo "$name: ${runs:-?} runs in ${slice}s, ${speed:-?} exec/s, $result (log: ${log#"$here"/})"
  if [ "$status" -ne 0 ]; then tail -n "$failure_lines" "$log"; fi
done
exit "$failed"
