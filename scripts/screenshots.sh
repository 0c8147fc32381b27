#!/usr/bin/env bash
# Takes PNG screenshots of the three windows into docs/screenshots/: the start
# window, each simulator window after a series with its defaults, and the air
# combat window showing a result's tooltip. The program runs in an X server of
# its own, so nothing opens on the desktop.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/x11.sh"
cd "$QUELLSTONE_ROOT"

ensure_packages "${QUELLSTONE_PACKAGES[@]}" imagemagick
configure_main_build
cmake --build build -j "$(jobs_count)" --target quellstone

readonly program="$QUELLSTONE_ROOT/build/src/app/quellstone"
readonly out="$QUELLSTONE_ROOT/docs/screenshots"
work="$(mktemp -d)"
XVFB_PID="" app_pid=""
trap end_x_session EXIT

show_only() {
  await_only_window "$1" "$app_pid" || { echo "$X11_PROBLEM" >&2; exit 1; }
}

# The window's pixels, to tell when a click has been drawn.
pixels() { import -window "$1" rgb:- | md5sum; }

# Waits until the window looks different from the pixels given.
await_change() {
  local window="$1" before="$2" what="$3" i
  for ((i = 0; i < X11_TIMEOUT_TENTHS; i++)); do
    [ "$(pixels "$window")" != "$before" ] && return 0
    sleep 0.1
  done
  echo "the window did not change after $what" >&2
  exit 1
}

# Clicks a button and waits until the window looks different.
click_and_wait_for_redraw() {
  local window="$1" x="$2" y="$3" before
  before="$(pixels "$window")"
  click_in_window "$window" "$x" "$y"
  xdotool mousemove 0 0
  await_change "$window" "$before" "the click at $x,$y"
}

# The screen where the window stands, with whatever lies over it (a tooltip is
# a window of its own); the window's pixels otherwise.
screen_over() {
  local geometry
  geometry="$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
              /Width:/ {w=$NF} /Height:/ {h=$NF} END {print w "x" h "+" x "+" y}')"
  import -window root -crop "$geometry" "${@:2}"
}

# Without dates in the file, an unchanged window gives an unchanged PNG.
capture() {
  import -window "$1" -strip -define png:exclude-chunks=date,time "$out/$2"
  echo "wrote docs/screenshots/$2"
}

close_program() {
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}

# Opens a simulator from the start window (button centre x), runs a series with
# the defaults (run button centre) and captures the window.
capture_simulator() {
  local button_x="$1" caption="$2" run_x="$3" run_y="$4" file="$5"
  "$program" 2>/dev/null &
  app_pid=$!
  show_only "Quellstone probability simulator"
  click_in_window "$WINDOW" "$button_x" 148
  show_only "$caption"
  click_and_wait_for_redraw "$WINDOW" "$run_x" "$run_y"
  capture "$WINDOW" "$file"
  close_program
}

mkdir -p "$out"
start_private_xvfb "$work"

"$program" 2>/dev/null &
app_pid=$!
show_only "Quellstone probability simulator"
capture "$WINDOW" start-window.png
close_program

capture_simulator 96 "Quellstone - Air combat simulator" 288 352 air-combat-window.png
capture_simulator 248 "Quellstone Strategic Bombardment" 416 444 bombardment-window.png

# The air combat window after a series, the mouse resting on the active side's
# "Destroyed - pilot killed" panel until its tooltip shows.
"$program" 2>/dev/null &
app_pid=$!
show_only "Quellstone probability simulator"
click_in_window "$WINDOW" 96 148
show_only "Quellstone - Air combat simulator"
click_and_wait_for_redraw "$WINDOW" 288 352
before="$(screen_over "$WINDOW" rgb:- | md5sum)"
xdotool mousemove --window "$WINDOW" 280 436
for ((i = 0; i < X11_TIMEOUT_TENTHS; i++)); do
  [ "$(screen_over "$WINDOW" rgb:- | md5sum)" != "$before" ] && break
  sleep 0.1
done
if [ "$i" -eq "$X11_TIMEOUT_TENTHS" ]; then
  echo "no tooltip showed over the result panel" >&2
  exit 1
fi
sleep 0.5 # the tooltip fully drawn
screen_over "$WINDOW" -strip -define png:exclude-chunks=date,time "$out/air-combat-tooltip.png"
echo "wrote docs/screenshots/air-combat-tooltip.png"
close_program
