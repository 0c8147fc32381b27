#!/usr/bin/env bash
# Two builds of the same sources give the same downloads, byte for byte: the
# folder FIRST_DIST, made from this checkout's builds, against what
# scripts/release.sh writes from a copy of the checkout's files in a folder of
# another name, run later, in another time zone, another locale and with
# another umask. Where they differ, diffoscope shows how. A release without a
# key says in one line that nothing is signed.
# Usage: reproducible_test.sh FIRST_DIST
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
first="$(realpath "$1")"
readonly root first
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/release.sh"

work="$(mktemp -d)"
# Longer than the checkout's path and of another name, so that a path written
# into a download shows.
readonly second="$work/elsewhere/a-second-checkout-of-quellstone"
source "$(dirname "$0")/../support/checks.sh"
trap 'rm -rf "$work"' EXIT


# The checkout's files as they are, committed or not, without what git ignores.
copy_checkout() {
  mkdir -p "$second"
  (cd "$root" && git ls-files -z --cached --others --exclude-standard |
    tar --null --files-from=- --ignore-failed-read -cf - 2>/dev/null) | tar -xf - -C "$second"
}

# Another locale than the caller's, of those every Debian has.
other_locale() {
  if [ "${LC_ALL:-${LC_CTYPE:-${LANG:-POSIX}}}" = C.UTF-8 ]; then
    echo POSIX
  else
    echo C.UTF-8
  fi
}

# Where a download differs, what diffoscope shows of it (the first lines).
show_difference() {
  local name="$1"
  ensure_packages "${QUELLSTONE_RELEASE_TEST_TOOLS[@]}" >&2
  echo "--- diffoscope $name (first build, then second):"
  diffoscope --no-progress --text - --max-text-report-size 400000 "$first/$name" "$second/dist/$name" 2>&1 |
    head -n 300
}

# A half-made first folder would compare nothing.
[ -f "$first/SHA256SUMS" ] || { echo "no $first/SHA256SUMS: collect the first build's downloads" >&2; exit 1; }
epoch="$(source_date_epoch)"
[ -n "$epoch" ] || { echo "no commit time here: set SOURCE_DATE_EPOCH" >&2; exit 1; }
copy_checkout
locale_used="$(other_locale)"
echo "second build: $second, TZ=Pacific/Chatham, LC_ALL=$locale_used, umask 077"
if ! (cd "$second" && umask 077 && TZ=Pacific/Chatham LC_ALL="$locale_used" SOURCE_DATE_EPOCH="$epoch" \
  bash scripts/release.sh >"$work/release.log" 2>&1); then
  tail -n 60 "$work/release.log"
  fail "scripts/release.sh failed in $second"
elif [ "$(grep -c '^not signed: ' "$work/release.log")" -ne 1 ] || grep -q '^signed ' "$work/release.log"; then
  fail "without a key the release did not say in one line that nothing is signed: $(grep -i sign "$work/release.log")"
else
  pass "scripts/release.sh without a key: $(grep '^not signed: ' "$work/release.log")"
fi

if [ -f "$second/dist/SHA256SUMS" ]; then
  if [ "$(ls "$first")" != "$(ls "$second/dist")" ]; then
    fail "the first build's downloads are $(ls "$first" | tr '\n' ' '); the second's $(ls "$second/dist" | tr '\n' ' ')"
  fi
  while read -r sum name; do
    if cmp -s "$first/$name" "$second/dist/$name"; then
      pass "$name: the same bytes in both builds (sha256 $sum)"
    else
      fail "$name differs between the builds"
      show_difference "$name"
    fi
  done <"$first/SHA256SUMS"
  if cmp -s "$first/SHA256SUMS" "$second/dist/SHA256SUMS"; then
    pass "SHA256SUMS: the same in both builds"
  else
    fail "SHA256SUMS differs between the builds"
  fi
fi
finish_checks "Reproducible downloads"
