# shellcheck shell=bash
# The Windows build, shared by windows.sh, test.sh and bench/: cross-built with
# MinGW-w64 into build-windows/, its tests run under Wine in a prefix of its own.

WINDOWS_BUILD_DIR="$QUELLSTONE_ROOT/build-windows"
# The prefix the build makes for its tests (the toolchain file names it).
WINDOWS_TEST_PREFIX="$WINDOWS_BUILD_DIR/wine"

# Release, warnings as errors, the tests on: what the packages hold is what was
# tested. The parts are named, as in the main build, so that a cache left with
# one of them otherwise cannot change them; the windows join (GUI ON) once
# their Win32 backend builds.
configure_windows_build() {
  cmake -S "$QUELLSTONE_ROOT" -B "$WINDOWS_BUILD_DIR" \
    --toolchain "$QUELLSTONE_ROOT/cmake/toolchains/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DQUELLSTONE_WERROR=ON -DQUELLSTONE_BUILD_GUI=OFF \
    -DQUELLSTONE_BUILD_TESTS=ON -DQUELLSTONE_BUILD_BENCH=OFF >/dev/null
}

build_windows() {
  ensure_packages "${QUELLSTONE_WINDOWS_PACKAGES[@]}"
  configure_windows_build
  cmake --build "$WINDOWS_BUILD_DIR" -j "$(jobs_count)"
}

# Writes the zip and the installer into build-windows/ and prints their paths;
# CPack's own messages go to stderr.
build_windows_packages() {
  local log
  log="$(cd "$WINDOWS_BUILD_DIR" && cpack -G "ZIP;NSIS64")" || { echo "$log" >&2; return 1; }
  echo "$log" >&2
  sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' <<<"$log"
}

# Runs a Windows program under Wine in the prefix $1, as the build's tests do.
wine_run() {
  "$QUELLSTONE_ROOT/cmake/toolchains/wine-run.sh" "$@"
}
