#!/usr/bin/env bash
# Drives the real program in a real X server: which windows it maps, what the
# buttons open, and that every way out ends it with exit code 0 and a quiet stderr.
# Usage: quellstone_e2e.sh PROGRAM WM_CLOSE_HELPER
set -uo pipefail

readonly program="$1" wm_close="$2"
readonly start_caption="Quellstone probability simulator"
readonly air_caption="Quellstone - Air combat simulator"
readonly bomb_caption="Quellstone Strategic Bombardment"
readonly timeout_tenths=150  # 15 s for anything to happen, polled every 0.1 s

work="$(mktemp -d)"
xvfb_pid="" app_pid=""
failures=0

cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Our own X server on a display it picks itself, so parallel runs never collide
# and no window ever opens on the user's desktop. Without -noreset the server
# resets whenever its last client leaves, refusing the next program meanwhile.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  local i
  for ((i = 0; i < timeout_tenths; i++)); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
  unset WAYLAND_DISPLAY
  for ((i = 0; i < timeout_tenths; i++)); do
    xwininfo -root >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "Xvfb on $DISPLAY does not answer:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
}

# Every mapped top-level window but the root, one "id caption" per line.
mapped_windows() {
  local root id
  root="$(($(xwininfo -root | awk '/Window id:/ {print $4}')))"
  for id in $(xdotool search --onlyvisible --maxdepth 1 --name '' 2>/dev/null); do
    [ "$id" -eq "$root" ] || echo "$id $(xdotool getwindowname "$id" 2>/dev/null)"
  done
}

# Waits until exactly one window is mapped and it has the caption; leaves its
# id in $window.
window=""
await_only_window() {
  local caption="$1" i windows=""
  window=""
  for ((i = 0; i < timeout_tenths; i++)); do
    if ! kill -0 "$app_pid" 2>/dev/null; then
      fail "the program ended while waiting for \"$caption\"; stderr: $(cat "$work/stderr")"
      return 1
    fi
    windows="$(mapped_windows)"
    if [ "$(printf '%s\n' "$windows" | grep -c .)" -eq 1 ] && [ "${windows#* }" = "$caption" ]; then
      window="${windows%% *}"
      return 0
    fi
    sleep 0.1
  done
  fail "expected only \"$caption\" mapped; mapped: ${windows:-none}"
  return 1
}

expect_geometry() {
  local id="$1" want="$2" info got
  info="$(xwininfo -id "$id")"
  got="$(awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
              /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x "," y " " w "x" h}' <<<"$info")"
  [ "$got" = "$want" ] || fail "window $id at $got, expected $want"
}

click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

start_program() {
  "$program" </dev/null >"$work/stdout" 2>"$work/stderr" &
  app_pid=$!
}

# Waits for the program to end; checks exit code 0 and that stderr holds
# nothing but Qt's note on a missing runtime directory.
expect_clean_exit() {
  local way="$1" i rc
  for ((i = 0; i < timeout_tenths; i++)); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$app_pid" 2>/dev/null; then
    fail "$way: the program is still running"
    kill "$app_pid"
  fi
  wait "$app_pid"
  rc=$?
  app_pid=""
  [ "$rc" -eq 0 ] || fail "$way: exit code $rc"
  if grep -v 'XDG_RUNTIME_DIR' "$work/stderr" | grep -q .; then
    fail "$way: unexpected output on stderr:"
    cat "$work/stderr" >&2
  fi
  [ -s "$work/stdout" ] && fail "$way: unexpected output on stdout: $(cat "$work/stdout")"
  echo "ok: $way"
}

# Starts the program and waits for its start window alone, at its place and size.
start_window() {
  start_program
  await_only_window "$start_caption" || return 1
  expect_geometry "$window" "149,132 354x262"
}

# From the start window, presses a simulator button (centre x in the client
# area) and waits for that simulator's window alone.
open_simulator() {
  local button_x="$1" caption="$2" geometry="$3"
  start_window || return 1
  click "$window" "$button_x" 148
  await_only_window "$caption" || return 1
  expect_geometry "$window" "$geometry"
}

scenario_air_combat_closed() {
  open_simulator 96 "$air_caption" "147,24 553x634" && "$wm_close" "$window"
  expect_clean_exit "air combat window opened and closed"
}

scenario_bombardment_closed() {
  open_simulator 248 "$bomb_caption" "177,74 499x509" && "$wm_close" "$window"
  expect_clean_exit "bombardment window opened and closed"
}

scenario_exit_button() {
  start_window && click "$window" 173 188
  expect_clean_exit "Exit pressed"
}

scenario_start_window_closed() {
  start_window && "$wm_close" "$window"
  expect_clean_exit "start window closed"
}

start_xvfb
scenario_air_combat_closed
scenario_bombardment_closed
scenario_exit_button
scenario_start_window_closed

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
echo "all end-to-end checks passed"
