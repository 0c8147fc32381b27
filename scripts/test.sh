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

echo "== fuzzing quellstone-sim's arguments (libFuzzer, 15 s)"
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DQUELLSTONE_BUILD_FUZZ=ON \
  -DQUELLSTONE_SANITIZE=ON -DQUELLSTONE_WERROR=ON -DQUELLSTONE_BUILD_GUI=OFF -DQUELLSTONE_BUILD_TESTS=OFF \
  -DQUELLSTONE_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$(jobs_count)" --target command_line_fuzz
# New inputs go to a scratch corpus; the committed seeds stay as they are.
fuzz_corpus="$(mktemp -d)"
build-fuzz/src/cli/fuzz/command_line_fuzz -max_total_time=15 -max_len=1024 -artifact_prefix=build-fuzz/ \
  "$fuzz_corpus" src/cli/fuzz/corpus
rm -rf "$fuzz_corpus"
