#!/usr/bin/env bash
# Installs what is missing, checks the formatting, then builds and runs every
# test twice: in the optimised build and under address and UB sanitizers; then
# makes the Debian package of the optimised build, installs, runs and removes it;
# cross-builds the Windows programs and runs their tests and packages under Wine,
# and signs the packages with a throwaway key; fuzzes quellstone-sim's argument
# handling for a few seconds; tests the page in the browsers; last, checks that
# a failed release leaves dist/ as it was, then builds every download again
# elsewhere with scripts/release.sh and compares them byte for byte.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/release.sh"
source "$(dirname "$0")/lib/web.sh"
source "$(dirname "$0")/lib/page.sh"
source "$(dirname "$0")/lib/windows.sh"
cd "$QUELLSTONE_ROOT"

ensure_packages "${QUELLSTONE_PACKAGES[@]}"
# The signing test makes a key of its own; none of the caller's reaches the
# packages, which the last test holds to an unsigned release.
unset "${RELEASE_SIGN_VARIABLES[@]}"

tests_passed=0
# Runs one build's tests and adds them to the count of the closing line.
run_tests() {
  local log
  log="$(mktemp)"
  ctest --test-dir "$1" --output-on-failure -j "$(jobs_count)" | tee "$log"
  tests_passed=$((tests_passed + $(sed -n 's/.*tests passed, 0 tests failed out of \([0-9]*\)/\1/p' "$log")))
  rm -f "$log"
}

# Runs Node's test runner on the given test folders and adds its passes to the count.
run_node_tests() {
  local log
  log="$(mktemp)"
  node --test --test-reporter=tap "$@" | tee "$log"
  tests_passed=$((tests_passed + $(sed -n 's/^# pass \([0-9]*\)$/\1/p' "$log")))
  rm -f "$log"
}

echo "== formatting"
mapfile -t sources < <(find src tests bench web/binding -name '*.cpp' -o -name '*.h' | sort)
clang-format --dry-run --Werror "${sources[@]}"

echo "== optimised build"
configure_main_build
cmake --build build -j "$(jobs_count)"
run_tests build

echo "== WebAssembly engine: the binding against quellstone-sim (Node's test runner)"
build_web_engine
QUELLSTONE_SIM="$QUELLSTONE_ROOT/build/src/cli/quellstone-sim" QUELLSTONE_ENGINE_DIR="$WEB_ENGINE_BUILD_DIR" \
  run_node_tests web/tests/binding/

echo "== sanitizer build (address, undefined behaviour), the windows offscreen"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELLSTONE_SANITIZE=ON -DQUELLSTONE_WERROR=ON \
  -DQUELLSTONE_BUILD_GUI=ON -DQUELLSTONE_BUILD_BENCH=OFF >/dev/null
cmake --build build-sanitize -j "$(jobs_count)"
# Leaks that Qt and the system's libraries keep until exit are theirs: each
# such library is named in the suppressions file; ours are still reported.
export LSAN_OPTIONS="suppressions=$QUELLSTONE_ROOT/scripts/lsan.supp:print_suppressions=0"
run_tests build-sanitize
unset LSAN_OPTIONS

echo "== Debian package: build, lintian, metadata, install, run, purge"
if ! command -v dpkg >/dev/null || ! command -v apt-get >/dev/null || [ ! -f /etc/debian_version ]; then
  echo "skipped: the package checks need dpkg and apt-get on a Debian-like machine"
else
  source scripts/lib/package.sh
  ensure_packages "${QUELLSTONE_PACKAGE_TOOLS[@]}" "${QUELLSTONE_PACKAGE_TEST_TOOLS[@]}"
  # From the optimised build above: only CPack's own work is new.
  deb="$(build_package)"
  bash tests/packaging/deb_test.sh "$deb" build
fi

echo "== Windows: the MinGW-w64 cross build and its tests under Wine, quellstone-sim.exe against Linux, the packages"
build_windows
# The windows' tests under Wine share one X server of their own.
source scripts/lib/x11.sh
wine_display="$(mktemp -d)"
start_private_xvfb "$wine_display"
trap 'kill "$XVFB_PID" 2>/dev/null' EXIT
run_tests "$WINDOWS_BUILD_DIR"
linux_sim="$QUELLSTONE_ROOT/build/src/cli/quellstone-sim"
bash tests/windows/cli_table_test.sh "$linux_sim" "$WINDOWS_BUILD_DIR/src/cli/quellstone-sim.exe" \
  "$WINDOWS_TEST_PREFIX"
bash tests/windows/plain_build_test.sh "$linux_sim" "$WINDOWS_TEST_PREFIX"
windows_packages="$(build_windows_packages)"
bash tests/windows/package_test.sh "$WINDOWS_BUILD_DIR" "$linux_sim"
bash tests/windows/signing_test.sh "$WINDOWS_BUILD_DIR"
# The tests' Wine server, if still there, would wait a minute for more programs.
WINEPREFIX="$WINDOWS_TEST_PREFIX" wineserver --kill 2>/dev/null || true
kill "$XVFB_PID"
trap - EXIT
rm -rf "$wine_display"
unset DISPLAY

echo "== fuzzing quellstone-sim's arguments (libFuzzer, 15 s) and a game's log (5 s)"
cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DQUELLSTONE_BUILD_FUZZ=ON \
  -DQUELLSTONE_SANITIZE=ON -DQUELLSTONE_WERROR=ON -DQUELLSTONE_BUILD_GUI=OFF -DQUELLSTONE_BUILD_TESTS=OFF \
  -DQUELLSTONE_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$(jobs_count)" --target command_line_fuzz game_log_fuzz
# Runs a fuzz target for the seconds given from its committed seeds, with any
# more of libFuzzer's flags; new inputs go to a scratch corpus, so that the
# seeds stay as they are. The command line's dictionary, made by the build from
# the flag tables, holds every flag and value word.
run_fuzzer() {
  local target="$1" seconds="$2" seeds="$3" corpus
  shift 3
  corpus="$(mktemp -d)"
  if ! "build-fuzz/src/cli/fuzz/$target" -max_total_time="$seconds" -max_len=1024 -artifact_prefix=build-fuzz/ \
    "$@" "$corpus" "$seeds" >"build-fuzz/$target.log" 2>&1; then
    tail -n 60 "build-fuzz/$target.log"
    echo "the fuzzer $target found a failing input (saved under build-fuzz/)" >&2
    exit 1
  fi
  rm -rf "$corpus"
  grep -E '^Done [0-9]+ runs' "build-fuzz/$target.log"
}
run_fuzzer command_line_fuzz 15 src/cli/fuzz/corpus -dict=build-fuzz/src/cli/fuzz/command_line.dict
run_fuzzer game_log_fuzz 5 src/cli/fuzz/game_log_corpus

echo "== the page in Debian's chromium and firefox-esr, headless (Node's test runner)"
ensure_web_test_tools
build_web_site
QUELLSTONE_SIM="$QUELLSTONE_ROOT/build/src/cli/quellstone-sim" QUELLSTONE_ENGINE_DIR="$WEB_ENGINE_BUILD_DIR" \
  QUELLSTONE_SITE_DIR="$WEB_SITE_DIR" run_node_tests --test-concurrency=1 web/tests/browser/

echo "== the downloads: a failed release leaves dist/ as it was; built again elsewhere by scripts/release.sh, the same bytes"
bash tests/release/failed_release_test.sh
if [ -z "${deb:-}" ]; then
  echo "skipped: a release needs the Debian package, which needs dpkg and apt-get"
else
  # The packages made and tested above are the first build.
  first_downloads="$(mktemp -d)"
  collect_downloads "$first_downloads/dist" "$deb" "$(grep '\.zip$' <<<"$windows_packages")" \
    "$(grep '\.exe$' <<<"$windows_packages")" "$WEB_SITE_DIR"
  bash tests/release/reproducible_test.sh "$first_downloads/dist"
  rm -rf "$first_downloads"
fi

echo "all builds: ${tests_passed} passed, 0 failed"
