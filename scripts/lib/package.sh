# shellcheck shell=bash disable=SC2034  # the tool lists are for the caller
# Shared by package.sh, release.sh and the test script: the tools the Debian
# package needs, and making it from the main (release) build. Needs
# lib/release.sh sourced first.

# dpkg-shlibdeps (dpkg-dev) and file find the package's dependencies.
QUELLSTONE_PACKAGE_TOOLS=(dpkg-dev file)
# What the tests of the package run.
QUELLSTONE_PACKAGE_TEST_TOOLS=(lintian desktop-file-utils appstream man-db)

# Builds everything in the main build, packs it and prints the package's path;
# the build's and CPack's own messages go to stderr. The arguments, if any,
# are configure_main_build's.
build_package() {
  local folder="${1:-$QUELLSTONE_ROOT/build}" log
  configure_main_build "$folder" "${2:-ON}"
  cmake --build "$folder" -j "$(jobs_count)" >&2
  log="$(cd "$folder" && in_release_surroundings cpack -G DEB)" || { echo "$log" >&2; return 1; }
  echo "$log" >&2
  sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' <<<"$log"
}
