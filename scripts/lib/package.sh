# shellcheck shell=bash disable=SC2034  # the tool lists are for the caller
# Shared by package.sh and the test script: the tools the Debian package needs,
# and making it from the main (release) build.

# dpkg-shlibdeps (dpkg-dev) and file find the package's dependencies.
QUELLSTONE_PACKAGE_TOOLS=(dpkg-dev file)
# What the tests of the package run.
QUELLSTONE_PACKAGE_TEST_TOOLS=(lintian desktop-file-utils appstream man-db)

# Builds everything in the main build, packs it and prints the package's path;
# the build's and CPack's own messages go to stderr.
build_package() {
  local log
  configure_main_build
  cmake --build "$QUELLSTONE_ROOT/build" -j "$(jobs_count)" >&2
  log="$(cd "$QUELLSTONE_ROOT/build" && cpack -G DEB)" || { echo "$log" >&2; return 1; }
  echo "$log" >&2
  sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' <<<"$log"
}
