#!/bin/sh
# Runs a test program under Wine in the prefix $1, as wine-run.sh does, and
# starts it once more, twice at most, when it failed without printing anything:
# on a busy machine Wine now and then exits with status 1 within milliseconds,
# silently, before the program has run (3 times in some 8,600 starts of the
# Windows tests on two loaded cores), while a test program always prints.
# What the program printed is passed on once it has ended, its errors to stderr.
# Usage: wine-test-run.sh PREFIX PROGRAM [ARGUMENT...]
run="$(dirname "$0")/wine-run.sh"
out="$(mktemp)"
err="$(mktemp)"
trap 'rm -f "$out" "$err"' EXIT
for try in 1 2 3; do
  "$run" "$@" >"$out" 2>"$err"
  status=$?
  if [ "$status" -eq 0 ] || [ -s "$out" ] || [ -s "$err" ] || [ "$try" -eq 3 ]; then break; fi
  echo "wine-test-run.sh: $2 failed with status $status before printing anything; started again" >&2
done
cat "$out"
cat "$err" >&2
exit "$status"
