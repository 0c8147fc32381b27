#!/usr/bin/env bash
# The command line built as a new user would, without CMake: the sources of the
# engine, the reports and quellstone-sim compiled unchanged by the MinGW-w64
# compiler with nothing but the include paths and the two definitions the build
# gives, statically linked. The program may import only KERNEL32.dll and
# msvcrt.dll, and prints what the Linux build prints (cli_table_test.sh).
# Usage: plain_build_test.sh LINUX_SIM WINE_PREFIX
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
linux_sim="$1" prefix="$2"
readonly root linux_sim prefix
readonly compiler=x86_64-w64-mingw32-g++-posix
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/release.sh"
version="$(project_version)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cd "$root"

# The header-only libraries come from the host's /usr/include, searched after
# the compiler's own headers so that none of the host's C library is seen.
flags=(-std=c++20 -Isrc/engine -Isrc/report -Isrc/cli -idirafter /usr/include
  -DFMT_HEADER_ONLY "-DQUELLSTONE_VERSION=\"$version\"")
sources=(src/engine/*.cpp src/report/*.cpp src/cli/*.cpp)
echo "$compiler ${flags[*]} -static ${sources[*]} (one source a process, $(nproc) at a time)"
printf '%s\n' "${sources[@]}" |
  xargs -P "$(nproc)" -I{} sh -c '"$0" "$@" -c "{}" -o "'"$work"'/$(basename "{}").o"' \
    "$compiler" "${flags[@]}"
"$compiler" -std=c++20 -static "$work"/*.o -o "$work/quellstone-sim.exe"

cmake -DOBJDUMP=x86_64-w64-mingw32-objdump -DPROGRAM="$work/quellstone-sim.exe" \
  -DALLOWED=KERNEL32.dll,msvcrt.dll -P tests/windows/imports.cmake
bash tests/windows/cli_table_test.sh "$linux_sim" "$work/quellstone-sim.exe" "$prefix"
