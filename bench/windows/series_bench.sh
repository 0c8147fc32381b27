#!/usr/bin/env bash
# The 10,000,000-run series on the command line: the Windows quellstone-sim.exe
# under Wine against the Linux build, each the whole program as a user runs it.
# Prints the median wall time and the median CPU time (user + system, of the
# program's own process; Wine's server is another) over the repetitions, and
# the series' own CPU time: the same command's with --runs 1 taken off, which
# leaves out the start, the report and the exit, under Wine mostly Wine's own.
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

# name|arguments, without --runs
readonly series=(
  "AirCombat/defaults|air --seed 4711"
  "AirCombat/twoFightersCv0|air --seed 4711 --active fighter --cv 0"
  "Bombardment/defaults|bomb --seed 4711"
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
printf '  %-26s %21s %21s %30s\n' "" "wall: Linux, Wine" "CPU: Linux, Wine" "the series' CPU: Linux, Wine"
for entry in "${series[@]}"; do
  name="${entry%%|*}"
  read -ra args <<<"${entry#*|}"
  read -r linux_wall linux_cpu <<<"$(medians_ms "${linux[@]}" "${args[@]}" --runs 10000000)"
  read -r wine_wall wine_cpu <<<"$(medians_ms "${windows[@]}" "${args[@]}" --runs 10000000)"
  read -r _ linux_rest <<<"$(medians_ms "${linux[@]}" "${args[@]}" --runs 1)"
  read -r _ wine_rest <<<"$(medians_ms "${windows[@]}" "${args[@]}" --runs 1)"
  printf '  %-26s %7.0f ms %7.0f ms %7.0f ms %7.0f ms' "$name" "$linux_wall" "$wine_wall" "$linux_cpu" "$wine_cpu"
  awk -v l="$linux_cpu" -v lr="$linux_rest" -v w="$wine_cpu" -v wr="$wine_rest" \
    'BEGIN { printf "   %7.0f ms %7.0f ms  %s\n", l - lr, w - wr,
             (l - lr >= 10 && w - wr >= 10) ? sprintf("ratio %.2f", (w - wr) / (l - lr)) : "(within the spread)" }'
done
