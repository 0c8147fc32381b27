#!/usr/bin/env bash
# Installs what is missing, checks the formatting, then builds and runs every
# test twice: in the optimised build and under address and UB sanitizers.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
cd "$QUELLSTONE_ROOT"

ensure_packages "${QUELLSTONE_PACKAGES[@]}"

echo "== formatting"
mapfile -t sources < <(find src tests bench -name '*.cpp' -o -name '*.h' | sort)
clang-format --dry-run --Werror "${sources[@]}"

echo "== optimised build"
configure_main_build
cmake --build build -j "$(jobs_count)"
ctest --test-dir build --output-on-failure -j "$(jobs_count)"

echo "== sanitizer build (address, undefined behaviour)"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELLSTONE_SANITIZE=ON -DQUELLSTONE_WERROR=ON \
  -DQUELLSTONE_BUILD_GUI=OFF -DQUELLSTONE_BUILD_BENCH=OFF >/dev/null
cmake --build build-sanitize -j "$(jobs_count)"
ctest --test-dir build-sanitize --output-on-failure -j "$(jobs_count)"
