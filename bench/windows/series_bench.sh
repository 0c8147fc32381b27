#!/usr/bin/env bash
# The 10,000,000-run series on the command line: the Windows quellstone-sim.exe
# under Wine against the Linux build, each the whole program as a user runs
# it, timed by hyperfine (median wall time). `--version` times the start alone,
# which under Wine is mostly Wine's own; the difference is the series.
# Usage: bench/windows/series_bench.sh [REPETITIONS]   (default 15)
# Needs the Linux build in build/ and the Windows build in build-windows/.
set -euo pipefail
source "$(dirname "$0")/../../scripts/lib/common.sh"
source "$(dirname "$0")/../../scripts/lib/windows.sh"
cd "$QUELLSTONE_ROOT"
ensure_packages hyperfine

repetitions="${1:-15}"
linux=(build/src/cli/quellstone-sim)
windows=(cmake/toolchains/wine-run.sh "$WINDOWS_TEST_PREFIX" "$WINDOWS_BUILD_DIR/src/cli/quellstone-sim.exe")
for program in "${linux[0]}" "${windows[2]}"; do
  [ -x "$program" ] || { echo "no $program: build it first (README.md, bench/README.md)" >&2; exit 1; }
done

# name|arguments
readonly series=(
  "AirCombat/defaults|air --seed 4711 --runs 10000000"
  "AirCombat/twoFightersCv0|air --seed 4711 --runs 10000000 --active fighter --cv 0"
  "Bombardment/defaults|bomb --seed 4711 --runs 10000000"
)

csv="$(mktemp)"
trap 'rm -f "$csv"' EXIT
# The median of one command's runs, in milliseconds (hyperfine's warnings of a
# busy machine go with its other messages).
median_ms() {
  hyperfine --style none --warmup 2 --runs "$repetitions" --export-csv "$csv" "$1" >/dev/null 2>&1
  awk -F, 'NR == 2 { printf "%.1f", $4 * 1000 }' "$csv"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
minus() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a - b }'; }

linux_start="$(median_ms "${linux[*]} --version")"
windows_start="$(median_ms "${windows[*]} --version")"
echo "Median wall time of quellstone-sim, $repetitions runs each ($(nproc) cores, $(WINEDEBUG=-all wine --version)):"
printf '  %-26s %10s %16s %7s   %s\n' "" Linux "Windows (Wine)" ratio "less the start: Linux, Windows, ratio"
printf '  %-26s %7s ms %13s ms %7s\n' "start alone (--version)" "$linux_start" "$windows_start" \
  "$(ratio "$windows_start" "$linux_start")"
for entry in "${series[@]}"; do
  name="${entry%%|*}" args="${entry#*|}"
  on_linux="$(median_ms "${linux[*]} $args")"
  on_windows="$(median_ms "${windows[*]} $args")"
  linux_series="$(minus "$on_linux" "$linux_start")" windows_series="$(minus "$on_windows" "$windows_start")"
  printf '  %-26s %7s ms %13s ms %7s   %7s ms %7s ms %6s\n' "$name" "$on_linux" "$on_windows" \
    "$(ratio "$on_windows" "$on_linux")" "$linux_series" "$windows_series" \
    "$(ratio "$windows_series" "$linux_series")"
done
