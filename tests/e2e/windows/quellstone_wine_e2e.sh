#!/usr/bin/env bash
# Drives the Windows program under Wine in the X server of $DISPLAY, or in one
# of its own without one, as a user does: which windows it shows, a series run by a click and by the keyboard,
# the panels read and the results copied with Ctrl+C, and every way out ending
# it with exit code 0. The windows are read and clicked from another process
# through the Windows API (window_probe.exe); keys come through the X server.
# Usage: quellstone_wine_e2e.sh WINE_RUN PREFIX QUELLSTONE_EXE WINDOW_PROBE_EXE
set -uo pipefail
source "$(dirname "$0")/../../../scripts/lib/x11.sh"

readonly wine_run="$1" prefix="$2" program="$3" probe="$4"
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

probe() { "$wine_run" "$prefix" "$probe" "$@" | tr -d '\r'; }

# What the probe prints for the arguments after the pattern once a line of it
# matches the pattern (grep's), or at the end of the wait: the program answers
# a key a moment later, and later still on a busy machine.
probe_until() {
  local pattern="$1" i output
  shift
  for ((i = 0; i < X11_TIMEOUT_TENTHS; i++)); do
    output="$(probe "$@")"
    grep -q -e "$pattern" <<<"$output" && break
    sleep 0.1
  done
  printf '%s\n' "$output"
}

start_program() {
  "$wine_run" "$prefix" "$program" </dev/null >"$work/stdout" 2>"$work/stderr" &
  app_pid=$!
}

expect_only_window() {
  probe wait "$1" || fail "expected only \"$1\" shown"
}

# The text of the control at a designed place of the window's client area.
control_at() {
  probe controls "$1" | awk -F'|' -v at="$2" '{split($3, r, ","); if (r[1] "," r[2] == at) print $2}'
}

# Waits for the program to end and checks exit code 0.
expect_exit_code_0() {
  local way="$1"
  await_program_exit
  [ -z "$X11_PROBLEM" ] || fail "$way: $X11_PROBLEM"
  [ "$EXIT_STATUS" -eq 0 ] || fail "$way: exit code $EXIT_STATUS"
  echo "done: $way"
}

# Keys typed into the window, through the X server as a user types them.
type_keys() {
  local window
  window="$(xdotool search --name "^$1\$" | head -n1)"
  xdotool mousemove --window "$window" 2 2
  xdotool key --window "$window" "${@:2}"
}

# The active side's checksum cell after a series of the default 10000 runs.
readonly air_checksum='|10000 - 100 %|232,560,'

# The four counts of a side add up to the runs, and its checksum says so.
check_air_counts() {
  local controls="$1" sum=0 x y count
  for y in 424 456 488 520; do
    count="$(awk -F'|' -v at="232,$y" '{split($3, r, ","); if (r[1] "," r[2] == at) print $2}' \
      <<<"$controls")"
    sum=$((sum + ${count%% *}))
  done
  [ "$sum" -eq 10000 ] || fail "the active side's counts add up to $sum, not 10000"
  grep -q -F "$air_checksum" <<<"$controls" || fail "no checksum of 10000 runs"
}

scenario_air_combat() {
  start_program
  expect_only_window "$start_caption"
  probe controls "$start_caption" | grep -q '^Button|Air Combat - one vs. one|32,136,129,25|' ||
    fail "the start window's first button is not where it was designed"
  probe click "$start_caption" "Air Combat - one vs. one"
  expect_only_window "$air_caption"

  # "Run test" has the focus when the window opens: Return runs the series.
  type_keys "$air_caption" Return
  local by_keys by_click
  by_keys="$(probe_until "$air_checksum" controls "$air_caption")"
  check_air_counts "$by_keys"
  probe click "$air_caption" "Run test"
  by_click="$(probe controls "$air_caption")"
  check_air_counts "$by_click"
  [ "$by_keys" != "$by_click" ] || fail "a second series showed the same counts"

  # The clipboard may hold an earlier copy: this one holds the panel's count.
  local killed copied
  killed="^Destroyed - pilot killed	$(control_at "$air_caption" 232,424 | cut -d' ' -f1)	"
  type_keys "$air_caption" ctrl+c
  copied="$(probe_until "$killed" clipboard)"
  grep -q '^Quellstone Simulator: air combat$' <<<"$copied" || fail "copied: $copied"
  grep -q "$killed" <<<"$copied" || fail "the copy does not hold the panel's count: $copied"
  grep -q '^quellstone-sim air .* --seed [0-9]*$' <<<"$copied" || fail "no command in: $copied"

  probe close "$air_caption"
  expect_exit_code_0 "air combat window opened, run by keys and by a click, copied, closed"
}

scenario_bombardment() {
  start_program
  expect_only_window "$start_caption"
  # Tab from "Air Combat" to "Strategic Bombardment", Space presses it.
  type_keys "$start_caption" Tab space
  expect_only_window "$bomb_caption"
  [ "$(control_at "$bomb_caption" 416,384)" = "0.0" ] || fail "a total before any series"
  probe click "$bomb_caption" "Run Test"
  local total
  total="$(control_at "$bomb_caption" 304,384)"
  [[ "$total" =~ ^[67]\.[0-9]$ ]] || fail "mean points per run $total, expected about 6.9"
  probe close "$bomb_caption"
  expect_exit_code_0 "bombardment window opened by the keyboard, run, closed"
}

scenario_exit_button() {
  start_program
  expect_only_window "$start_caption"
  probe click "$start_caption" "Exit"
  expect_exit_code_0 "Exit pressed"
}

scenario_start_window_closed() {
  start_program
  expect_only_window "$start_caption"
  probe close "$start_caption"
  expect_exit_code_0 "start window closed"
}

[ -n "${DISPLAY:-}" ] || start_private_xvfb "$work" || exit 1
scenario_air_combat
scenario_bombardment
scenario_exit_button
scenario_start_window_closed

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "all end-to-end checks under Wine passed"
