# shellcheck shell=bash disable=SC2034  # XVFB_PID, WINDOW, X11_PROBLEM, EXIT_STATUS are for the caller
# Shared by the end-to-end test and the screenshot script: an X server of our
# own, and waiting for the program's windows to appear on it.

readonly X11_TIMEOUT_TENTHS=150 # 15 s for anything to happen, polled every 0.1 s

# Starts Xvfb on a display it picks itself (so parallel runs never collide and
# nothing opens on the user's desktop), exports DISPLAY and sets XVFB_PID.
# Without -noreset the server resets whenever its last client leaves, refusing
# the next program meanwhile. Logs go to $1/xvfb.log.
start_private_xvfb() {
  local work="$1" i
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
    3>"$work/display" 2>"$work/xvfb.log" &
  XVFB_PID=$!
  for ((i = 0; i < X11_TIMEOUT_TENTHS; i++)); do
    [ -s "$work/display" ] && xwininfo -display ":$(head -n1 "$work/display")" -root \
      >/dev/null 2>&1 && break
    sleep 0.1
  done
  if [ ! -s "$work/display" ]; then
    echo "Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    return 1
  fi
  DISPLAY=":$(head -n1 "$work/display")"
  export DISPLAY
  unset WAYLAND_DISPLAY
}

# Ends what a script started: the program ($app_pid), the X server ($XVFB_PID),
# and its scratch folder ($work). Meant for `trap end_x_session EXIT`.
end_x_session() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  rm -rf "${work:?}"
}

# Every mapped top-level window but the root, one "id caption" per line.
mapped_windows() {
  local root id
  root="$(($(xwininfo -root | awk '/Window id:/ {print $4}')))"
  for id in $(xdotool search --onlyvisible --maxdepth 1 --name '' 2>/dev/null); do
    [ "$id" -eq "$root" ] || echo "$id $(xdotool getwindowname "$id" 2>/dev/null)"
  done
}

# Waits until exactly one window is mapped and it has the caption $1, while the
# process $2 runs. Sets WINDOW to its id; on failure sets X11_PROBLEM and returns 1.
await_only_window() {
  local caption="$1" pid="$2" i windows=""
  WINDOW="" X11_PROBLEM=""
  for ((i = 0; i < X11_TIMEOUT_TENTHS; i++)); do
    if ! kill -0 "$pid" 2>/dev/null; then
      X11_PROBLEM="the program ended while waiting for \"$caption\""
      return 1
    fi
    windows="$(mapped_windows)"
    if [ "$(printf '%s\n' "$windows" | grep -c .)" -eq 1 ] && [ "${windows#* }" = "$caption" ]; then
      WINDOW="${windows%% *}"
      return 0
    fi
    sleep 0.1
  done
  X11_PROBLEM="expected only \"$caption\" mapped; mapped: ${windows:-none}"
  return 1
}

# Waits for the program $app_pid to end, killing it if it does not in time,
# and clears app_pid. Sets EXIT_STATUS to its exit code, and X11_PROBLEM if it
# had to be killed.
await_program_exit() {
  local i
  X11_PROBLEM=""
  for ((i = 0; i < X11_TIMEOUT_TENTHS; i++)); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$app_pid" 2>/dev/null; then
    X11_PROBLEM="the program is still running"
    kill "$app_pid"
  fi
  wait "$app_pid"
  EXIT_STATUS=$?
  app_pid=""
}

# Clicks at a point of a window's client area.
click_in_window() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
}
