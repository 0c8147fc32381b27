#!/usr/bin/env bash
# quellstone-sim.exe under Wine against the Linux build, for a table of seeded
# commands: the same exit code, and the same stdout and stderr byte for byte,
# every line ended by CR LF on Windows and by LF on Linux.
# Usage: cli_table_test.sh LINUX_SIM WINDOWS_SIM WINE_PREFIX
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
linux_sim="$1" windows_sim="$2" prefix="$3"
readonly root linux_sim windows_sim prefix

# One command a line: its arguments, split at spaces. A line that starts with
# >/dev/full writes the results where they cannot go.
readonly cases='
--version
--help
air --help
bomb --help
air --seed 4711
air --seed 4711 --exact
air --seed 1 --runs 1000000 --cv 3 --bounce off --night on --hex sea --active fighter --inactive bomber --active-nf on --inactive-nf on
air --seed 4294967295 --runs 1 --json
air --seed 2718 --runs 100000 --csv --exact
air --seed 0 --runs 10000000 --hex active --json --exact
air --seed 4711 --runs 100000 --active fighter --bounce off --sweep cv --csv
air --seed 4711 --runs 10000 --sweep cv --json --exact
air --seed 4711 --runs 10000 --sweep cv
air --seed 4711 --runs 10000 --json --csv
bomb --seed 4711
bomb --seed 4711 --runs 10000000 --exact
bomb --seed 4711 --runs 100000 --fac 1,1,1,1,2,2,3,3,5,1 --intercepted 0,0,0,0,0,1,1,0,0,0
bomb --seed 99 --runs 1234567 --sf 25,25,25,25,25,25,25,25,25,25 --fac 5,5,5,5,5,5,5,5,5,5 --factory-destruction off --repair-cost off --json
bomb --seed 7 --runs 999 --csv --exact
bomb --seed 7 --runs 31 --sf 0,3,6,9,12,15,18,21,24,25 --json --exact
bomb --seed 3 --runs 10000000 --sf 0,0,0,0,0,0,0,0,0,0 --csv
air --seed 4711 --runs 1000 --active fighter --night on --show DX1 --json
bomb --seed 4711 --show total:12
air --what-if --csv
bomb --seed 7 --versus sf=25,2,4,7,10,14,19,25,25,0 --json --exact
air --card --night on --active fighter
air --card --json
bomb --card
bomb --card --csv
bomb --best-split total:12 --sf 10,10,10,0,0,0,0,0,0,0 --fac 2,2,2,0,0,0,0,0,0,0 --intercepted 0,0,1,0,0,0,0,0,0,0
bomb --best-split --json
bomb --best-split factories:4 --sf 15,15,15,15,15,15,15,15,15,15 --fac 1,2,3,4,5,1,2,3,4,5 --csv --repair-cost off
bomb --seed 5 --runs 1000 --best-split total:28 --sf 15,15,15,15,15,15,15,15,15,15 --fac 1,2,3,4,5,1,2,3,4,5 --intercepted 0,0,0,0,0,1,1,1,1,1 --json
luck --help

air --cv 12
air --runs 0
air --runs 10000001
air --seed -1
air --bounce
air --bounce maybe
air --json=1
air --sweep hex
air --frobnicate
air --seed
bomb --fac 1,1
bomb --sf 1,2,3,4,5,6,7,8,9,26
bomb --intercepted 0,0,0,0,0,0,0,0,0,2
bomb --cv 1
bomb --show total:99
bomb --best-split points:-1
air --versus seed=1
air --card --cv 1
bomb --card --seed 4711
fly
luck
luck --json -
luck --csv no-such-log.txt
>/dev/full air --seed 4711
>/dev/full bomb --seed 4711 --json
'

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0 failures=0

# What the Linux output becomes on Windows: CR before every LF, nothing else.
with_crlf() { perl -pe 's/\n/\r\n/' "$1"; }

# Where the two outputs first differ, shown with the control characters.
first_difference() {
  cmp "$1" "$2" | head -n1
  diff <(cat -A "$1") <(cat -A "$2") | head -n 6
}

# Compares one stream of a case; prints what differs.
same_stream() {
  local name="$1" linux="$2" windows="$3"
  with_crlf "$linux" >"$work/expected"
  if ! cmp -s "$work/expected" "$windows"; then
    echo "  $name differs (Linux's with CR LF, then Windows'):"
    first_difference "$work/expected" "$windows" | sed 's/^/    /'
    return 1
  fi
}

run_case() {
  local args=("$@") linux_out="$work/linux.out" windows_out="$work/windows.out"
  local linux_code windows_code problems=""
  : >"$linux_out"
  : >"$windows_out"
  if [ "${args[0]}" = ">/dev/full" ]; then
    args=("${args[@]:1}")
    linux_out=/dev/full windows_out=/dev/full
  fi
  "$linux_sim" "${args[@]}" >"$linux_out" 2>"$work/linux.err" </dev/null
  linux_code=$?
  "$root/cmake/toolchains/wine-run.sh" "$prefix" "$windows_sim" "${args[@]}" \
    >"$windows_out" 2>"$work/windows.err" </dev/null
  windows_code=$?
  [ "$linux_code" -eq "$windows_code" ] ||
    problems+="  exit code: Linux $linux_code, Windows $windows_code"$'\n'
  problems+="$(same_stream stdout "$work/linux.out" "$work/windows.out")"
  problems+="$(same_stream stderr "$work/linux.err" "$work/windows.err")"
  if [ -n "$problems" ]; then
    echo "FAIL: quellstone-sim $*" >&2
    echo "$problems" >&2
    failures=$((failures + 1))
  else
    echo "ok: quellstone-sim $* (exit code $linux_code, $(wc -c <"$work/linux.out") bytes on stdout)"
    passed=$((passed + 1))
  fi
}

while read -ra args; do
  [ ${#args[@]} -gt 0 ] && run_case "${args[@]}"
done <<<"$cases"
echo "quellstone-sim.exe against Linux: $passed commands passed, $failures failed"
exit $((failures > 0))
