# shellcheck shell=bash
# The Windows build, shared by windows.sh, release.sh, test.sh and bench/:
# cross-built with MinGW-w64 into build-windows/, its tests run under Wine in a
# prefix of its own. Packing needs lib/release.sh sourced first.

WINDOWS_BUILD_DIR="$QUELLSTONE_ROOT/build-windows"
# The prefix the build makes for its tests (the toolchain file names it).
WINDOWS_TEST_PREFIX="$WINDOWS_BUILD_DIR/wine"

# Release, warnings as errors, the tests on: what the packages hold is what was
# tested (a release builds the same programs without the tests, which the
# reproducibility test holds to the same bytes). The parts are named, as in the
# main build, so that a cache left with one of them otherwise cannot change them.
# configure_windows_build [FOLDER [ON|OFF]] (build-windows/ and the tests if not given).
configure_windows_build() {
  cmake -S "$QUELLSTONE_ROOT" -B "${1:-$WINDOWS_BUILD_DIR}" \
    --toolchain "$QUELLSTONE_ROOT/cmake/toolchains/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DQUELLSTONE_WERROR=ON -DQUELLSTONE_BUILD_GUI=ON \
    -DQUELLSTONE_BUILD_TESTS="${2:-ON}" -DQUELLSTONE_BUILD_BENCH=OFF >/dev/null
}

# build_windows [FOLDER [ON|OFF]], as configure_windows_build.
build_windows() {
  ensure_packages "${QUELLSTONE_WINDOWS_PACKAGES[@]}"
  configure_windows_build "$@"
  cmake --build "${1:-$WINDOWS_BUILD_DIR}" -j "$(jobs_count)"
}

# Writes the zip and the installer of the build in $1 (build-windows/ if not
# given) into the folder $2 (the build's own if not given) and prints their
# paths; CPack's own messages go to stderr. With a key in the environment
# (signing_key_given), the programs in both are signed.
build_windows_packages() {
  local build="${1:-$WINDOWS_BUILD_DIR}" log packages
  local out="${2:-$build}"
  ensure_packages "${QUELLSTONE_RELEASE_TOOLS[@]}"
  log="$(cd "$build" && in_release_surroundings cpack -G "ZIP;NSIS64" -B "$out")" ||
    { echo "$log" >&2; return 1; }
  echo "$log" >&2
  packages="$(sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' <<<"$log")"
  # CPack's zip lists its files in the order the file system gives them.
  in_release_surroundings normalize_zip "$(grep '\.zip$' <<<"$packages")"
  echo "$packages"
}

# Runs a Windows program under Wine in the prefix $1, as the build's tests do.
wine_run() {
  "$QUELLSTONE_ROOT/cmake/toolchains/wine-run.sh" "$@"
}
