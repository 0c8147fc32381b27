# shellcheck shell=bash
# A shell test's own Wine prefix: $work, a folder that the test's end removes
# with the prefix in it and the prefix's server; and in_prefix, which runs a
# Windows program there. Needs $root, the checkout.
work="$(mktemp -d)"
readonly prefix="$work/prefix"

finish() {
  [ -d "$prefix" ] && WINEPREFIX="$prefix" wineserver -k 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

in_prefix() { "$root/cmake/toolchains/wine-run.sh" "$prefix" "$@"; }
