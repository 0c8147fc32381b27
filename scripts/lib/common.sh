# Shared by the set-up scripts: installing what is missing and configuring the
# main build the same way each time, so that switching scripts rebuilds nothing.

QUELLSTONE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

# Everything the builds, tests and windows need, as Debian packages.
QUELLSTONE_PACKAGES=(
  cmake g++ make git
  libgtest-dev libbenchmark-dev
  qt6-base-dev libgl-dev
  libcli11-dev nlohmann-json3-dev libfmt-dev
  clang libclang-rt-14-dev clang-format
  xvfb xauth xdotool x11-utils libx11-dev fonts-liberation
  librsvg2-bin help2man perl  # the icon's PNGs and the man pages, made in the build
)

# The Windows build: Debian's MinGW-w64 cross compiler, GoogleTest's sources to
# build with it, Wine (64-bit) to run the tests, NSIS for the installer, and
# icoutils for the icon and netpbm for the installer's picture.
QUELLSTONE_WINDOWS_PACKAGES=(
  cmake make g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest
  libcli11-dev nlohmann-json3-dev libfmt-dev
  wine wine64 nsis icoutils librsvg2-bin netpbm unzip
  # The windows under Wine, in an X server of their own: Wine's X libraries
  # and fonts, which Debian only recommends.
  xvfb xauth xdotool x11-utils fonts-wine libxrender1 libxrandr2 libxi6 libxcursor1
  libxcomposite1 libxinerama1 libxfixes3
)

# Installs, in one apt-get call, only the packages that are not there yet.
ensure_packages() {
  local missing=() pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

jobs_count() { nproc 2>/dev/null || echo 2; }

# The main build: optimised, every program, test and benchmark, warnings as errors.
# The parts are named, so that a cache left with one of them off cannot drop it.
# A release builds the same programs in a folder of its own, without the tests
# and benchmarks: configure_main_build [FOLDER [ON|OFF]] (build/ and ON if not given).
configure_main_build() {
  local folder="${1:-$QUELLSTONE_ROOT/build}" tests="${2:-ON}"
  cmake -S "$QUELLSTONE_ROOT" -B "$folder" -DCMAKE_BUILD_TYPE=Release \
    -DQUELLSTONE_WERROR=ON -DQUELLSTONE_BUILD_GUI=ON -DQUELLSTONE_BUILD_TESTS="$tests" \
    -DQUELLSTONE_BUILD_BENCH="$tests" >/dev/null
}
