# The shell tests' checks: each one tells "ok" or "FAIL" in a line of its
# own, and the test ends with its count of both and fails if any failed.
passed=0 failures=0

pass() {
  echo "ok: $*"
  passed=$((passed + 1))
}

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# The closing line, "Signing: 14 checks passed, 0 failed", and the exit code.
finish_checks() {
  echo "$1: $passed checks passed, $failures failed"
  exit $((failures > 0))
}
