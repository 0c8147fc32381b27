#!/bin/sh
# Runs a Windows program under Wine in the prefix $1 (made 64-bit if new):
# quiet, without the offers to download .NET and HTML support, and without
# copying Start menu entries into this machine's own menus. The Windows
# build's emulator, and the Wine tests' way to run the programs.
# Usage: wine-run.sh PREFIX PROGRAM [ARGUMENT...]
prefix="$(realpath -m "$1")"  # Wine takes no relative prefix
shift
export WINEPREFIX="$prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# Wine keeps a prefix's registry in one server process. Two programs that start
# at once while none runs may each start a server, and then one server's
# registry overwrites the other's. So the server is started here first, one
# start at a time, and kept a minute (or WINE_RUN_PERSISTENCE seconds) after
# its last program ends; it exits with status 2 when one runs already. A new
# prefix gets its server from Wine.
#
# The first program of a server starts Wine's own processes (services, the
# desktop), which inherit its output and live as long as the server: whoever
# reads the program's output to its end would wait for the server to go. So
# the first program is one that prints nothing, with no output to inherit.
# Neither the server nor these keep the lock open.
if [ -d "$prefix" ]; then
  (
    flock 9
    if wineserver --persistent="${WINE_RUN_PERSISTENCE:-60}" </dev/null >/dev/null 2>&1 9>&-; then
      wine cmd /c exit </dev/null >/dev/null 2>&1 9>&-
    fi
  ) 9>"$prefix.lock"
fi
exec wine "$@"
