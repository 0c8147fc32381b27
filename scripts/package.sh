#!/usr/bin/env bash
# Installs what is missing, builds the release build and writes the Debian
# package under build/; prints the package's path last.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/release.sh"
source "$(dirname "$0")/lib/package.sh"
cd "$QUELLSTONE_ROOT"

ensure_packages "${QUELLSTONE_PACKAGES[@]}" "${QUELLSTONE_PACKAGE_TOOLS[@]}"
deb="$(build_package)"
[ -f "$deb" ] || { echo "package.sh: CPack named no package" >&2; exit 1; }
echo "$deb"
