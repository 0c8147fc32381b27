#!/usr/bin/env bash
# Takes PNG screenshots of the Windows program's three windows as Wine draws
# them, into docs/screenshots/: the start window, and each simulator window
# after a series with its defaults. The program runs in an X server of its own.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/windows.sh"
source "$(dirname "$0")/lib/x11.sh"
cd "$QUELLSTONE_ROOT"

ensure_packages imagemagick
build_windows

readonly program="$WINDOWS_BUILD_DIR/src/app/quellstone.exe"
readonly probe="$WINDOWS_BUILD_DIR/tests/e2e/windows/window_probe.exe"
readonly out="$QUELLSTONE_ROOT/docs/screenshots"
readonly start_caption="Quellstone probability simulator"
work="$(mktemp -d)"
XVFB_PID="" app_pid=""
trap end_x_session EXIT

probe() { wine_run "$WINDOWS_TEST_PREFIX" "$probe" "$@"; }

# The X window Wine shows the caption in, frame and all, as a PNG without dates.
capture() {
  local window
  window="$(xdotool search --name "^$1\$" | head -n1)"
  sleep 0.5 # the last click fully drawn
  import -window "$window" -strip -define png:exclude-chunks=date,time "$out/$2"
  echo "wrote docs/screenshots/$2"
}

# Starts the program and waits for its start window alone.
start_program() {
  wine_run "$WINDOWS_TEST_PREFIX" "$program" </dev/null >/dev/null 2>&1 &
  app_pid=$!
  probe wait "$start_caption"
}

close_program() {
  probe close "$1"
  wait "$app_pid" || true
  app_pid=""
}

# Opens a simulator from the start window, runs a series with its defaults
# and captures the window.
capture_simulator() {
  local button="$1" caption="$2" run="$3" file="$4"
  start_program
  probe click "$start_caption" "$button"
  probe wait "$caption"
  probe click "$caption" "$run"
  capture "$caption" "$file"
  close_program "$caption"
}

mkdir -p "$out"
start_private_xvfb "$work"
start_program
capture "$start_caption" windows-start-window.png
close_program "$start_caption"
capture_simulator "Air Combat - one vs. one" "Quellstone - Air combat simulator" "Run test" \
  windows-air-combat-window.png
capture_simulator "Strategic Bombardment" "Quellstone Strategic Bombardment" "Run Test" \
  windows-bombardment-window.png
WINEPREFIX="$WINDOWS_TEST_PREFIX" wineserver --kill 2>/dev/null || true
