# Runs suites and counts them, for sourcing (test.sh, fuzz.sh). Each suite
# prints one line, how it went and in how long; its whole output stays in
# $suite_logs/NAME.log, and a failing one shows the end of it.
#   suite NAME COMMAND...          one suite: COMMAND's status says how it went
#   counted_suites NAME COMMAND... COMMAND prints a line of its own for each
#                                  of its suites, shown as they come, and
#                                  ends on a summary line, whose counts are
#                                  added
#   suites_summary                 "N passed, N failed"; false when any failed
suites_passed=0
suites_failed=0
suite_logs=${suite_logs:-logs}
# Lines of a failing suite's log shown under its line.
suite_failure_lines=40
summary_pattern='^([0-9]+) passed, ([0-9]+) failed$'

suite() {
  local name=$1 log="$suite_logs/$1.log" started=$SECONDS status=0
  shift
  mkdir -p "$suite_logs"
  "$@" >"$log" 2>&1 </dev/null || status=$?
  if [ "$status" -eq 0 ]; then
    suites_passed=$((suites_passed + 1))
    echo "$name: passed in $((SECONDS - started)) s"
  else
    suites_failed=$((suites_failed + 1))
    echo "$name: FAILED with status $status in $((SECONDS - started)) s (log: $log)"
    tail -n "$suite_failure_lines" "$log"
  fi
}

counted_suites() {
  local name=$1 log="$suite_logs/$1.log" statuses=() last
  shift
  mkdir -p "$suite_logs"
  { "$@" 2>&1 </dev/null | tee "$log" | grep -Ev "$summary_pattern"; statuses=("${PIPESTATUS[@]}"); } || true
  last=$(tail -n 1 "$log")
  if [[ $last =~ $summary_pattern ]]; then
    suites_passed=$((suites_passed + BASH_REMATCH[1]))
    suites_failed=$((suites_failed + BASH_REMATCH[2]))
  fi
  # A command that fails with no failure counted, or without its summary,
  # counts as one failed suite.
  if [[ ! $last =~ $summary_pattern ]] || { [ "${statuses[0]}" -ne 0 ] && [ "${BASH_REMATCH[2]}" -eq 0 ]; }; then
    suites_failed=$((suites_failed + 1))
    echo "$name: FAILED with status ${statuses[0]} (log: $log)"
  fi
}

suites_summary() {
  echo "$suites_passed passed, $suites_failed failed"
  [ "$suites_failed" -eq 0 ]
}
