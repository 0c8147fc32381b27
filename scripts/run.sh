#!/usr/bin/env bash
# Installs what is missing, builds the program in the main build and starts it.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
cd "$QUELLSTONE_ROOT"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display to open the windows on (DISPLAY and WAYLAND_DISPLAY are empty);" \
    "to run it without one: xvfb-run -a scripts/run.sh" >&2
  exit 1
fi

ensure_packages "${QUELLSTONE_PACKAGES[@]}"
configure_main_build
cmake --build build -j "$(jobs_count)" --target quellstone
exec build/src/app/quellstone
