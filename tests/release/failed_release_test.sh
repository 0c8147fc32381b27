#!/usr/bin/env bash
# A release that fails leaves dist/ as it was and nothing half-made beside it:
# - collecting the downloads, made to fail at each of its late steps by a tool
#   on the PATH that fails (the site's zip, the zips' normalizing, the
#   checksums), leaves the previous dist/ byte for byte, or none where there
#   was none, no folder of its own beside it and no copy of the site in the
#   temporary folder; a collection that succeeds replaces dist/ whole;
# - scripts/release.sh, made to fail by a cmake that fails, says that dist/
#   still holds the previous release, or that there is none.
# Cheap: no build, only the scripts and stand-ins for the downloads.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
readonly root
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/release.sh"
source "$root/tests/support/checks.sh"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
ensure_packages "${QUELLSTONE_RELEASE_TOOLS[@]}"

# Stand-ins for the downloads and the site.
mkdir -p "$work/made/site"
for name in quellstone.deb quellstone-windows.zip quellstone-setup.exe; do echo "$name" >"$work/made/$name"; done
echo '<!doctype html>' >"$work/made/site/index.html"
downloads=("$work/made/quellstone.deb" "$work/made/quellstone-windows.zip" "$work/made/quellstone-setup.exe"
  "$work/made/site")

# A folder of bin/ whose tool $1 fails, saying so.
failing_tool() {
  local bin="$work/bin-$1"
  mkdir -p "$bin"
  printf '#!/bin/sh\necho "%s: made to fail by the test" >&2\nexit 1\n' "$1" >"$bin/$1"
  chmod +x "$bin/$1"
  echo "$bin"
}

# A previous release in $1: its files and their checksums.
previous_release() {
  mkdir -p "$1"
  echo "the previous release" >"$1/quellstone-0.9.deb"
  (cd "$1" && sha256sum -- * >SHA256SUMS)
}

# Every file under $1 with its bytes, or "none" where $1 is not there.
snapshot() {
  if [ -e "$1" ]; then (cd "$1" && find . -type f -exec sha256sum {} + | sort); else echo none; fi
}

# Collects into $1/dist with TMPDIR $1/tmp and the PATH given; its output to $1.log.
collect_into() {
  local out="$1" path="$2"
  mkdir -p "$out/tmp"
  (PATH="$path" TMPDIR="$out/tmp" collect_downloads "$out/dist" "${downloads[@]}") >"$out.log" 2>&1
}

# Nothing but dist/ (if there is one) in the folder, nothing in its temporary folder.
check_nothing_left() {
  local out="$1" what="$2" left
  left="$(ls -A "$out" | grep -v -x -e dist -e tmp; ls -A "$out/tmp")"
  if [ -z "$left" ]; then
    pass "$what: nothing half-made is left beside dist/ or in the temporary folder"
  else
    fail "$what: left behind: $left"
  fi
}

for tool in zip strip-nondeterminism sha256sum; do
  for before in previous no; do
    what="collecting, $tool failing, $before release before"
    out="$work/$tool-$before"
    mkdir -p "$out"
    [ "$before" = previous ] && previous_release "$out/dist"
    was="$(snapshot "$out/dist")"
    if collect_into "$out" "$(failing_tool "$tool"):$PATH"; then
      fail "$what: succeeded"
    elif [ "$(snapshot "$out/dist")" != "$was" ]; then
      fail "$what: dist/ changed: $(snapshot "$out/dist")"
    else
      pass "$what: fails ($(grep -m1 'made to fail' "$out.log")) and leaves dist/ as it was"
    fi
    check_nothing_left "$out" "$what"
  done
done

what="collecting with every tool working"
out="$work/working"
mkdir -p "$out"
previous_release "$out/dist"
if ! collect_into "$out" "$PATH"; then
  fail "$what: $(cat "$out.log")"
elif [ -e "$out/dist/quellstone-0.9.deb" ] || ! (cd "$out/dist" && sha256sum --quiet -c SHA256SUMS); then
  fail "$what: dist/ is not the new release alone: $(ls "$out/dist")"
else
  pass "$what: dist/ is the new release alone, its checksums right: $(ls "$out/dist" | tr '\n' ' ')"
fi
check_nothing_left "$out" "$what"

# scripts/release.sh in a copy of the scripts, its packages all there (a
# dpkg-query that says so) and its build failing (a cmake that fails).
release_bin="$work/bin-release"
mkdir -p "$release_bin"
printf '#!/bin/sh\necho "install ok installed"\n' >"$release_bin/dpkg-query"
cp "$(failing_tool cmake)/cmake" "$release_bin/cmake"
chmod +x "$release_bin/dpkg-query"
for before in previous no; do
  what="scripts/release.sh failing, $before release before"
  copy="$work/release-$before"
  mkdir -p "$copy"
  cp -R "$root/scripts" "$root/CMakeLists.txt" "$copy/"
  [ "$before" = previous ] && previous_release "$copy/dist"
  was="$(snapshot "$copy/dist")"
  expected="there is no release in $copy/dist"
  [ "$before" = previous ] && expected="$copy/dist still holds the previous release, as it was"
  if PATH="$release_bin:$PATH" SOURCE_DATE_EPOCH=1700000000 bash "$copy/scripts/release.sh" >"$copy.log" 2>&1; then
    fail "$what: succeeded"
  elif ! grep -q -F "scripts/release.sh: the release failed; $expected" "$copy.log"; then
    fail "$what: did not say \"$expected\": $(tail -n 5 "$copy.log")"
  elif [ "$(snapshot "$copy/dist")" != "$was" ]; then
    fail "$what: dist/ changed"
  else
    pass "$what: says $(tail -n 1 "$copy.log")"
  fi
done
finish_checks "Failed releases"
