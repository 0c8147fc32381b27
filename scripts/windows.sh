#!/usr/bin/env bash
# Installs what is missing, cross-builds the Windows programs into build-windows/
# and writes the portable zip and the installer there; prints their paths last.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/release.sh"
source "$(dirname "$0")/lib/windows.sh"
absolute_signing_paths
cd "$QUELLSTONE_ROOT"

build_windows >&2
build_windows_packages
