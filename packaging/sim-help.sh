#!/bin/sh
# What help2man reads as quellstone-sim's help: the program's own help with the
# commands' usage lines added, then each command's file and flags under its own
# heading so that the man page lists every command, file and flag as the program
# states them.
# Usage: sim-help.sh QUELLSTONE_SIM --help|--version
set -eu
sim="$1"
[ "$2" = --version ] && exec "$sim" --version

commands="$("$sim" --help | sed -n '/^Subcommands:/,/^$/s/^  \([a-z][a-z-]*\) .*/\1/p')"
[ -n "$commands" ] || { echo "sim-help.sh: no commands in $sim --help" >&2; exit 1; }

"$sim" --help | while IFS= read -r line; do
  printf '%s\n' "$line"
  case "$line" in
    Usage:*) for command in $commands; do
        "$sim" "$command" --help | sed -n 's/^Usage: /  or:  /p'
      done ;;
  esac
done
for command in $commands; do
  echo
  echo "Command $command:"
  "$sim" "$command" --help | awk '/^(Positionals|Options):$/ { listed = 1; next } listed'
done
