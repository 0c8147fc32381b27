#!/usr/bin/env bash
# Runs a table of seeded quellstone-sim commands, across every flag, through
# two builds and compares what they print byte for byte (stdout, stderr and
# the exit code): for a change that must leave every output as it was.
# Usage: seeded_outputs.sh BEFORE_SIM AFTER_SIM   (prints the table's size and each difference)
set -uo pipefail
before="$1" after="$2"

# The table, a command a line. Each air setting is varied on its own from the
# defaults, then in pairs; each form of output and the sweep over a few of
# those; the bombardment's lists, options and outputs likewise; then bad input.
commands() {
  local forms=("" "--exact" "--json" "--json --exact" "--csv" "--csv --exact")
  local air_settings=(
    "" "--cv -9" "--cv 8" "--cv 0" "--cv 3" "--bounce off" "--night on" "--hex sea" "--hex active"
    "--active fighter" "--inactive bomber" "--active-nf on" "--inactive-nf on"
    "--active fighter --night on --inactive-nf on" "--active fighter --inactive bomber --night on"
    "--active bomber --inactive bomber" "--cv -4 --bounce off --hex active --active fighter"
    "--night on --active-nf on --inactive-nf on --hex sea"
  )
  local settings form
  for settings in "${air_settings[@]}"; do
    for form in "${forms[@]}"; do echo "air --seed 4711 --runs 1000 $settings $form"; done
  done
  for settings in "" "--active fighter --bounce off" "--night on --hex sea"; do
    for form in "" "--exact" "--json" "--csv --exact"; do
      echo "air --seed 99 --runs 100 --sweep cv $settings $form"
    done
  done
  local cv hex active inactive night nf
  for cv in $(seq -9 8); do
    echo "air --seed 31 --runs 500 --cv $cv --exact"
    echo "air --seed 31 --runs 500 --cv $cv --night on --csv"
  done
  for hex in sea active inactive; do
    for active in fighter bomber; do
      for inactive in fighter bomber; do
        echo "air --seed 12 --runs 300 --hex $hex --active $active --inactive $inactive --json --exact"
        echo "air --seed 12 --runs 300 --hex $hex --active $active --inactive $inactive --bounce off"
      done
    done
  done
  for night in on off; do
    for active in on off; do
      for nf in on off; do
        echo "air --seed 13 --runs 300 --night $night --active-nf $active --inactive-nf $nf --active fighter --csv --exact"
      done
    done
  done
  local seed
  for seed in 0 1 2 3 65535 4294967295; do
    echo "air --seed $seed --runs 1"
    echo "air --seed $seed --runs 10 --json --exact"
    echo "bomb --seed $seed --runs 1"
    echo "bomb --seed $seed --runs 10 --json --exact"
  done
  echo "air --seed 5 --runs 10000000 --json"
  echo "bomb --seed 5 --runs 10000000 --exact"

  local bomb_settings=(
    "" "--sf 25,25,25,25,25,25,25,25,25,25" "--sf 0,0,0,0,0,0,0,0,0,0" "--sf 0,3,6,9,12,15,18,21,24,25"
    "--fac 5,5,5,5,5,5,5,5,5,5" "--fac 0,1,2,3,4,5,0,1,2,3" "--intercepted 1,1,1,1,1,1,1,1,1,1"
    "--intercepted 0,1,0,1,0,1,0,1,0,1" "--factory-destruction off" "--repair-cost off"
    "--factory-destruction off --repair-cost off"
    "--sf 25,25,25,25,25,25,25,25,25,25 --fac 5,5,5,5,5,5,5,5,5,5 --intercepted 1,0,1,0,1,0,1,0,1,0"
    "--sf 10,10,10,14,14,19,19,25,25,1 --fac 3,3,3,3,3,3,3,3,3,3 --repair-cost off"
  )
  for settings in "${bomb_settings[@]}"; do
    for form in "${forms[@]}"; do echo "bomb --seed 4711 --runs 1000 $settings $form"; done
    echo "bomb --distribution $settings"
    echo "bomb --distribution --json $settings"
    echo "bomb --distribution --csv $settings"
    echo "bomb --seed 8 --runs 100 --distribution $settings"
    echo "bomb --seed 8 --runs 100 --distribution --json --exact $settings"
  done
  local runs
  for runs in 1 9 10 31 999 12345; do
    echo "air --seed 7 --runs $runs --exact"
    echo "bomb --seed 7 --runs $runs --exact"
  done

  # Help, versions and bad input, each printing one line to stderr.
  printf '%s\n' \
    "--version" "--help" "air --help" "bomb --help" "" "fly" "--frobnicate air" \
    "air --cv 12" "air --cv -10" "air --cv x" "air --cv" "air --runs 0" "air --runs 10000001" \
    "air --seed -1" "air --seed 4294967296" "air --bounce" "air --bounce maybe" "air --json=1" \
    "air --sweep hex" "air --sweep cv --cv 1" "air --frobnicate" "air extra" "air --json --csv" \
    "air --hex land" "air --active jet" "air --night 1" "air --cv 1 --cv 99" \
    "bomb --fac 1,1" "bomb --sf 1,2,3,4,5,6,7,8,9,26" "bomb --intercepted 0,0,0,0,0,0,0,0,0,2" \
    "bomb --cv 1" "bomb --sweep cv" "bomb --distribution --exact" "bomb --distribution --csv --runs 10" \
    "bomb --sf" "bomb --repair-cost maybe" "bomb --runs 100000000" "bomb --sf 1,,2,3,4,5,6,7,8,9" \
    "bomb --fac -1,1,1,1,1,1,1,1,1,1" "bomb --exact=yes"
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
total=0 differ=0
while IFS= read -r line; do
  read -ra args <<<"$line"
  total=$((total + 1))
  "$before" "${args[@]}" >"$work/b.out" 2>"$work/b.err"
  echo "exit $?" >>"$work/b.err"
  "$after" "${args[@]}" >"$work/a.out" 2>"$work/a.err"
  echo "exit $?" >>"$work/a.err"
  if ! cmp -s "$work/b.out" "$work/a.out" || ! cmp -s "$work/b.err" "$work/a.err"; then
    differ=$((differ + 1))
    echo "DIFFERS: quellstone-sim $line"
    diff "$work/b.out" "$work/a.out" | head -n 8
    diff "$work/b.err" "$work/a.err" | head -n 4
  fi
done < <(commands)
echo "$total commands, $differ differ"
exit $((differ > 0))
