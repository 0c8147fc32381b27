#!/usr/bin/env bash
# Drives the real program in a real X server: which windows it maps, what the
# buttons open, and that every way out ends it with exit code 0 and a quiet stderr.
# Usage: quellstone_e2e.sh PROGRAM WM_CLOSE_HELPER
set -uo pipefail
source "$(dirname "$0")/../../scripts/lib/x11.sh"

readonly program="$1" wm_close="$2"
readonly start_caption="Quellstone probability simulator"
readonly air_caption="Quellstone - Air combat simulator"
readonly bomb_caption="Quellstone Strategic Bombardment"

work="$(mktemp -d)"
XVFB_PID="" app_pid=""
failures=0

trap end_x_session EXIT

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

start_program() {
  "$program" </dev/null >"$work/stdout" 2>"$work/stderr" &
  app_pid=$!
}

expect_only_window() {
  await_only_window "$1" "$app_pid" || { fail "$X11_PROBLEM"; return 1; }
}

expect_geometry() {
  local id="$1" want="$2" got
  got="$(xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
              /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x "," y " " w "x" h}')"
  [ "$got" = "$want" ] || fail "window $id at $got, expected $want"
}

# Waits for the program to end; checks exit code 0 and that stderr holds
# nothing but Qt's note on a missing runtime directory.
expect_clean_exit() {
  local way="$1"
  await_program_exit
  [ -z "$X11_PROBLEM" ] || fail "$way: $X11_PROBLEM"
  [ "$EXIT_STATUS" -eq 0 ] || fail "$way: exit code $EXIT_STATUS"
  if grep -v 'XDG_RUNTIME_DIR' "$work/stderr" | grep -q .; then
    fail "$way: unexpected output on stderr: $(cat "$work/stderr")"
  fi
  [ -s "$work/stdout" ] && fail "$way: unexpected output on stdout: $(cat "$work/stdout")"
  echo "done: $way"
}

# Starts the program and waits for its start window alone, at its place and size.
start_window() {
  start_program
  expect_only_window "$start_caption" || return 1
  expect_geometry "$WINDOW" "149,132 354x262"
}

# From the start window, presses a simulator button (centre x in the client
# area) and waits for that simulator's window alone.
open_simulator() {
  local button_x="$1" caption="$2" geometry="$3"
  start_window || return 1
  click_in_window "$WINDOW" "$button_x" 148
  expect_only_window "$caption" || return 1
  expect_geometry "$WINDOW" "$geometry"
}

scenario_air_combat_closed() {
  open_simulator 96 "$air_caption" "147,24 553x634" && "$wm_close" "$WINDOW"
  expect_clean_exit "air combat window opened and closed"
}

scenario_bombardment_closed() {
  open_simulator 248 "$bomb_caption" "177,74 499x509" && "$wm_close" "$WINDOW"
  expect_clean_exit "bombardment window opened and closed"
}

scenario_exit_button() {
  start_window && click_in_window "$WINDOW" 173 188
  expect_clean_exit "Exit pressed"
}

scenario_start_window_closed() {
  start_window && "$wm_close" "$WINDOW"
  expect_clean_exit "start window closed"
}

start_private_xvfb "$work" || exit 1
scenario_air_combat_closed
scenario_bombardment_closed
scenario_exit_button
scenario_start_window_closed

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "all end-to-end checks passed"
