#!/usr/bin/env bash
# The 10,000,000-run series on the command line: the Windows quellstone-sim.exe
# under Wine against the Linux build, each the whole program as a user runs it.
# Prints the median wall time and the median CPU time (user + system, of the
# program's own process; Wine's server is another) over the repetitions.
# `--version` times the start alone, which under Wine is mostly Wine's own;
# the last columns take it off, leaving the series and its report.
# Usage: bench/windows/series_bench.sh [REPETITIONS]   (default 15)
# Needs the Linux build in build/ and the Windows build in build-windows/.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
source "$(dirname "$0")/../../scripts/lib/windows.sh"
cd "$QUELLSTONE_ROOT"

repetitions="${1:-15}"
linux=(build/src/cli/quellstone-sim)
windows=(cmake/toolchains/wine-run.sh "$WINDOWS_TEST_PREFIX" "$WINDOWS_BUILD_DIR/src/cli/quellstone-sim.exe")
for program in "${linux[0]}" "${windows[2]}"; do
  [ -x "$program" ] || { echo "no $program: build it first (see bench/README.md)" >&2; exit 1; }
done

# name|arguments
readonly series=(
  "start alone|--version"
  "AirCombat/defaults|air --seed 4711 --runs 10000000"
  "AirCombat/twoFightersCv0|air --seed 4711 --runs 10000000 --active fighter --cv 0"
  "Bombardment/defaults|bomb --seed 4711 --runs 10000000"
)

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# "wall cpu": the medians of a command's runs in milliseconds, after two runs
# that start Wine's server and fill the caches.
medians_ms() {
  local times="" i TIMEFORMAT='%R %U %S'
  for ((i = 0; i < repetitions + 2; i++)); do
    local t
    t="$({ time "$@" >/dev/null 2>&1; } 2>&1)"
    ((i >= 2)) && times+="$t"$'\n'
  done
  printf '%s %s\n' \
    "$(awk 'NF { print $1 * 1000 }' <<<"$times" | median)" \
    "$(awk 'NF { print ($2 + $3) * 1000 }' <<<"$times" | median)"
}

echo "Median times of quellstone-sim, $repetitions runs each ($(nproc) cores, $(WINEDEBUG=-all wine --version)):"
printf '  %-26s %20s %20s %30s\n' "" "wall: Linux, Wine" "CPU: Linux, Wine" "CPU less the start: Linux, Wine"
for entry in "${series[@]}"; do
  name="${entry%%|*}"
  read -ra args <<<"${entry#*|}"
  read -r linux_wall linux_cpu <<<"$(medians_ms "${linux[@]}" "${args[@]}")"
  read -r wine_wall wine_cpu <<<"$(medians_ms "${windows[@]}" "${args[@]}")"
  printf '  %-26s %7.0f ms %7.0f ms %7.0f ms %7.0f ms' "$name" "$linux_wall" "$wine_wall" "$linux_cpu" "$wine_cpu"
  if [ "${args[0]}" = --version ]; then
    linux_start="$linux_cpu" wine_start="$wine_cpu"
    echo
  else
    awk -v l="$linux_cpu" -v w="$wine_cpu" -v ls="$linux_start" -v ws="$wine_start" \
      'BEGIN { printf "   %7.0f ms %7.0f ms  ratio %.2f\n", l - ls, w - ws, (w - ws) / (l - ls) }'
  fi
done
