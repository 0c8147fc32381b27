#!/usr/bin/env bash
# Checks the Debian package as a user meets it: lintian, the desktop entry and
# the AppStream metadata; then installs it with apt-get, runs both programs from
# /usr/bin, finds the man page, and purges it leaving none of its files behind.
# Meant for a throwaway machine such as CI's: it installs into the system and
# removes again; outside CI it leaves a package that is installed already alone.
# Usage: deb_test.sh PACKAGE.deb BUILD_DIR
set -uo pipefail
source "$(dirname "$0")/../../scripts/lib/x11.sh"

deb="$(realpath "$1")" build="$(realpath "$2")"
package="$(dpkg-deb -f "$deb" Package)"
readonly deb build package
readonly app_id=org.quellstone.Simulator
readonly start_caption="Quellstone probability simulator"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

work="$(mktemp -d)"
XVFB_PID="" app_pid=""
source "$(dirname "$0")/../support/checks.sh"
installed=false

finish() {
  end_x_session
  if $installed; then
    $sudo apt-get purge -y -qq -o DPkg::Lock::Timeout=300 "$package" >/dev/null 2>&1
  fi
}
trap finish EXIT


check_lintian() {
  # Errors fail; warnings are listed for the record.
  local log="$work/lintian.log"
  lintian --fail-on error "$deb" >"$log" 2>&1
  local rc=$?
  grep -E '^[EW]: ' "$log"
  if [ "$rc" -eq 0 ] && ! grep -q '^E: ' "$log"; then
    pass "lintian: no errors ($(grep -c '^W: ' "$log") warnings)"
  else
    fail "lintian: exit code $rc: $(cat "$log")"
  fi
}

check_metadata() {
  dpkg-deb -x "$deb" "$work/unpacked"
  local desktop="$work/unpacked/usr/share/applications/$app_id.desktop"
  local metainfo="$work/unpacked/usr/share/metainfo/$app_id.metainfo.xml"
  if desktop-file-validate "$desktop"; then pass "desktop-file-validate"; else fail "desktop-file-validate"; fi
  if appstreamcli validate --no-net "$metainfo"; then
    pass "appstreamcli validate --no-net"
  else
    fail "appstreamcli validate --no-net"
  fi
}

# Images made from docker's recipe tell dpkg to leave out every man page; this
# package's pages are let through, so that the check below sees what a desktop sees.
man_page_options() {
  if grep -qs '^path-exclude.*/usr/share/man' /etc/dpkg/dpkg.cfg /etc/dpkg/dpkg.cfg.d/*; then
    echo "note: dpkg is set to leave out man pages here; installing with this package's pages included" >&2
    echo "-oDPkg::Options::=--path-include=/usr/share/man/man1/quellstone*"
  fi
}

install_package() {
  local options
  mapfile -t options < <(man_page_options)
  if DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq -o DPkg::Lock::Timeout=300 \
    "${options[@]}" "$deb" >"$work/install.log" 2>&1; then
    installed=true
    pass "apt-get install $(basename "$deb")"
  else
    fail "apt-get install: $(cat "$work/install.log")"
  fi
}

check_sim() {
  local installed_out built_out
  installed_out="$(/usr/bin/quellstone-sim air --seed 4711 --json)"
  built_out="$("$build/src/cli/quellstone-sim" air --seed 4711 --json)"
  if [ -n "$installed_out" ] && [ "$installed_out" = "$built_out" ]; then
    pass "/usr/bin/quellstone-sim air --seed 4711 --json equals the build's"
  else
    fail "/usr/bin/quellstone-sim printed: $installed_out; the build's program: $built_out"
  fi
}

# The one version of the project, as the program, the package, the metadata
# and both man pages give it.
check_versions() {
  local sim deb_version given
  sim="$(/usr/bin/quellstone-sim --version | awk '{print $2}')"
  deb_version="$(dpkg-deb -f "$deb" Version)"
  given="${deb_version%-*} $(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' \
    "/usr/share/metainfo/$app_id.metainfo.xml")"
  given+=" $(zcat /usr/share/man/man1/quellstone-sim.1.gz /usr/share/man/man1/quellstone.1.gz |
    sed -n 's/^\.TH .* "[^"]* \([0-9][^" ]*\)" "[^"]*"$/\1/p' | tr '\n' ' ')"
  if [ -n "$sim" ] && [ "$(tr ' ' '\n' <<<"$given" | grep . | sort -u)" = "$sim" ] &&
    [ "$(wc -w <<<"$given")" -eq 4 ]; then
    pass "one version, $sim: quellstone-sim --version, the package, the metadata, the man pages"
  else
    fail "quellstone-sim --version says $sim; the package, the metadata and the man pages: $given"
  fi
}

check_man_page() {
  local page
  if page="$(man -w quellstone-sim 2>&1)" && [ "$page" = /usr/share/man/man1/quellstone-sim.1.gz ]; then
    pass "man -w quellstone-sim: $page"
  else
    fail "man -w quellstone-sim: $page"
  fi
}

# The start window of /usr/bin/quellstone, with an icon and the class the
# desktop entry names, so that docks group the windows under the menu entry.
check_window() {
  start_private_xvfb "$work" || { fail "no X server"; return; }
  /usr/bin/quellstone </dev/null >"$work/app.log" 2>&1 &
  app_pid=$!
  if ! await_only_window "$start_caption" "$app_pid"; then
    fail "/usr/bin/quellstone: $X11_PROBLEM; $(cat "$work/app.log")"
    return
  fi
  local icons want_icons wm_class want_class
  # xprop shows only the start of a long property unless told otherwise.
  icons="$(xprop -len 100000000 -id "$WINDOW" -notype _NET_WM_ICON |
    grep -o 'Icon ([0-9]* x [0-9]*)' | sort -V | tr '\n' ' ')"
  want_icons="$(find /usr/share/icons/hicolor -path "*/apps/$app_id.png" |
    sed -n 's|.*/hicolor/\([0-9]*\)x\([0-9]*\)/.*|Icon (\1 x \2)|p' | sort -V | tr '\n' ' ')"
  if [ -n "$icons" ] && [ "$icons" = "$want_icons" ]; then
    pass "start window's _NET_WM_ICON at the installed icon's sizes: $icons"
  else
    fail "start window's _NET_WM_ICON: \"$icons\"; the installed PNGs: \"$want_icons\""
  fi
  wm_class="$(xprop -id "$WINDOW" -notype WM_CLASS | sed -n 's/.*= ".*", "\(.*\)"$/\1/p')"
  want_class="$(sed -n 's/^StartupWMClass=//p' "/usr/share/applications/$app_id.desktop")"
  if [ -n "$wm_class" ] && [ "$wm_class" = "$want_class" ]; then
    pass "WM_CLASS \"$wm_class\" is the desktop entry's StartupWMClass"
  else
    fail "WM_CLASS class \"$wm_class\", StartupWMClass \"$want_class\""
  fi
  kill "$app_pid" "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  app_pid="" XVFB_PID=""
}

# Of the paths the package installed, those still there: every file, and the
# package's own folders (shared folders such as /usr/bin stay).
leftover_paths() {
  local path
  while IFS= read -r path; do
    [ -e "$path" ] || continue
    if [ ! -d "$path" ] || [[ "$path" == */"$package" || "$path" == */"$app_id"* ]]; then
      echo "$path"
    fi
  done
}

purge_package() {
  local files leftovers
  files="$(dpkg -L "$package")"
  if ! $sudo apt-get purge -y -qq -o DPkg::Lock::Timeout=300 "$package" >"$work/purge.log" 2>&1; then
    fail "apt-get purge: $(cat "$work/purge.log")"
    return
  fi
  installed=false
  leftovers="$(leftover_paths <<<"$files")"
  if dpkg -s "$package" >/dev/null 2>&1; then
    fail "dpkg still knows the package after the purge"
  elif [ -n "$leftovers" ]; then
    fail "left after the purge: $leftovers"
  else
    pass "apt-get purge leaves none of the package's $(grep -c . <<<"$files") paths"
  fi
}

check_lintian
check_metadata
if dpkg -s "$package" >/dev/null 2>&1 && [ "${CI:-}" != true ]; then
  echo "skipped: installing, running and purging the package: $package is installed here" \
    "already, and the test would replace and then remove it (with CI=true it does)"
else
  install_package
fi
if $installed; then
  check_sim
  check_versions
  check_man_page
  check_window
  purge_package
fi
finish_checks "Debian package"
