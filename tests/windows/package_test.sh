#!/usr/bin/env bash
# The Windows packages as a user meets them, under Wine in a fresh prefix:
# - the zip holds the programs, README.txt and LICENSE.txt (CR LF text) in one
#   folder, and its quellstone-sim.exe runs;
# - the installer installs silently for all users and for the current user (the
#   latter into a folder given with /D=); each time the uninstall entry, the
#   Start menu entry of the program with windows and the installed programs are
#   there and quellstone-sim.exe prints what the Linux build prints; the silent
#   uninstaller then leaves no file and no registry key or value behind.
# While the build has no program with windows, an installer made from the same
# script with quellstone-sim.exe in the Start menu stands in for that entry.
# Usage: package_test.sh BUILD_DIR LINUX_SIM
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(realpath "$1")" linux_sim="$(realpath "$2")"
readonly root build linux_sim
readonly product="Quellstone Simulator"
readonly uninstall_key='Software\Microsoft\Windows\CurrentVersion\Uninstall\QuellstoneSimulator'
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/release.sh"
version="$(project_version)"
readonly version zip="$build/quellstone-$version-windows-x64.zip" setup="$build/quellstone-$version-setup.exe"
# The program of the Start menu entry, if the build has one, as CPack was told.
start_menu_program="$(sed -n 's/^set(CPACK_QUELLSTONE_START_MENU_PROGRAM "\(.*\)")$/\1/p' \
  "$build/CPackConfig.cmake")"
readonly start_menu_program

source "$root/tests/support/wine_prefix.sh"
source "$root/tests/support/checks.sh"

# What a command that should print something prints, without CRs, tried up
# to $1 times while it prints nothing: a Wine program once printed nothing
# under a heavy load, though what it reads was there. Each time it does, its
# exit status and messages go to stderr, so that the cause can be found.
first_output() {
  local tries="$1" output status
  shift
  while ((tries-- > 0)); do
    output="$("$@" 2>"$work/first_output.err")"
    status=$?
    output="${output//$'\r'/}"
    [ -n "$output" ] && break
    echo "note: $* printed nothing, exit status $status; its messages: $(cat "$work/first_output.err")" >&2
  done
  printf '%s\n' "$output"
}

# A Windows path in the prefix as a path of this machine, and back. Through
# wine-run.sh like every Wine program here, so that none starts a second server
# while the last one is going away.
unix_path() { first_output 3 in_prefix winepath --unix "$1"; }
windows_path() { first_output 3 in_prefix winepath --windows "$1"; }

# The programs a package should hold.
programs() {
  echo quellstone-sim.exe
  if [ -n "$start_menu_program" ]; then echo "$start_menu_program"; fi
}

# Whether a file is text with a CR before every LF, and ends with a line end.
crlf_text() {
  [ -s "$1" ] && [ "$(tail -c 2 "$1" | od -An -tx1 | tr -d ' ')" = 0d0a ] &&
    perl -0ne 'exit(/(?<!\r)\n/ ? 1 : 0)' "$1"
}

# What quellstone-sim.exe at a path of the prefix prints for a seeded series,
# against the Linux build's with CR LF.
check_sim_runs() {
  local exe="$1" where="$2" expected actual
  expected="$("$linux_sim" bomb --seed 4711 --json | perl -pe 's/\n/\r\n/' | od -An -tx1)"
  actual="$(in_prefix "$exe" bomb --seed 4711 --json </dev/null 2>&1 | od -An -tx1)"
  if [ -n "$expected" ] && [ "$expected" = "$actual" ]; then
    pass "$where: quellstone-sim.exe bomb --seed 4711 --json prints the Linux build's output"
  else
    fail "$where: quellstone-sim.exe printed other output than the Linux build's"
  fi
}

check_zip() {
  local folder="quellstone-$version-windows-x64" listed expected file
  listed="$(unzip -Z1 "$zip" | sort)"
  expected="$( (echo "$folder/"; echo "$folder/README.txt"; echo "$folder/LICENSE.txt"
    programs | sed "s|^|$folder/|") | sort)"
  # Zip lists a folder of its own only where it was stored as one.
  if [ "$(grep -v '/$' <<<"$listed")" = "$(grep -v '/$' <<<"$expected")" ]; then
    pass "zip holds $(grep -vc '/$' <<<"$listed") files in $folder/: $(grep -v '/$' <<<"$listed" | sed 's|.*/||' | tr '\n' ' ')"
  else
    fail "zip holds: $listed; expected: $expected"
  fi
  unzip -q "$zip" -d "$work/zip"
  for file in README.txt LICENSE.txt; do
    if crlf_text "$work/zip/$folder/$file"; then
      pass "zip: $file is text with CR LF line ends"
    else
      fail "zip: $file is empty or has a line end without CR"
    fi
  done
  if grep -q "Permission is hereby granted" "$work/zip/$folder/LICENSE.txt"; then
    pass "zip: LICENSE.txt is the project's licence"
  else
    fail "zip: LICENSE.txt is not the project's licence"
  fi
  check_sim_runs "$work/zip/$folder/quellstone-sim.exe" "zip"
}

# The registry where programs keep what is theirs, the Software branches of the
# machine and of the users (less Wine's own settings), as lines "[key]" and
# "[key] value" with continuation lines joined. The rest is the system's: Wine
# fills it in as it goes (the display when a program opens its first window).
registry_lines() {
  local file="$work/export.reg"
  in_prefix regedit /E "$(windows_path "$file")"
  iconv -f UTF-16LE -t UTF-8 "$file" | tr -d '\r' |
    awk '/\\$/ { sub(/\\$/, ""); held = held $0; next }
         { line = held $0; held = "" }
         line ~ /^\[/ { key = line; print key; next }
         line != "" { print key " " line }' |
    grep -E '^\[HKEY_(LOCAL_MACHINE|USERS\\[^\\]+)\\Software\\' |
    grep -v -E '^\[HKEY_(LOCAL_MACHINE|USERS\\[^\\]+)\\Software\\(Wow6432Node\\)?Wine[]\\]' | sort
}

# Every file and folder of the prefix's C: drive, and the registry.
snapshot() {
  (cd "$prefix/drive_c" && find . | sort) >"$work/$1.files"
  registry_lines >"$work/$1.registry"
}

# What is in snapshot $2 and was not in $1.
added() { comm -13 "$work/$1.$3" "$work/$2.$3"; }

# NSIS's own trace, not the installer's: the uninstaller runs from a copy in
# the user's Temp folder, which Windows deletes at its next start.
not_ours() {
  grep -v -e '^\./users/[^/]*/Temp/~nsu[^/]*\.tmp' || true
}

# Where Wine keeps the Start menu of the mode: all users' or the user's own.
start_menu_dir() {
  if [ "$1" = AllUsers ]; then unix_path 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs'
  else unix_path "$(first_output 3 in_prefix cmd /c 'echo %APPDATA%')\\Microsoft\\Windows\\Start Menu\\Programs"
  fi
}

# The uninstall entry's values in HKLM or HKCU, as lines "name value".
uninstall_entry() {
  first_output 3 in_prefix reg query "$1\\$uninstall_key" |
    sed -n 's/^ *\([A-Za-z]*\) *REG_[A-Z_]* *\(.*\)$/\1 \2/p'
}

# A value of an entry that uninstall_entry read.
entry_value() { sed -n "s/^$2 //p" <<<"$1"; }

# Checks the install in mode $1 whose uninstall entry in hive $2 uninstall_entry read as $3.
check_installed() {
  local mode="$1" hive="$2" entry="$3" start_program="$4" folder name icon problems="" dir listed expected link
  folder="$(entry_value "$entry" InstallLocation)"
  for name in DisplayName DisplayVersion Publisher DisplayIcon UninstallString QuietUninstallString; do
    [ -n "$(entry_value "$entry" "$name")" ] || problems+=" no $name;"
  done
  [ "$(entry_value "$entry" DisplayName)" = "$product" ] || problems+=" DisplayName is not \"$product\";"
  [ "$(entry_value "$entry" DisplayVersion)" = "$version" ] || problems+=" DisplayVersion is not $version;"
  icon="$(entry_value "$entry" DisplayIcon | sed 's/,0$//')"
  [ -f "$(unix_path "$icon")" ] || problems+=" no file $icon for DisplayIcon;"
  if [ -z "$problems" ]; then
    pass "$mode: uninstall entry in $hive: \"$product\" $version, publisher \"$(entry_value "$entry" Publisher)\", an icon that exists"
  else
    fail "$mode: uninstall entry in $hive:$problems read as: $entry"
    return 1
  fi
  dir="$(unix_path "$folder")"
  listed="$(ls "$dir" 2>/dev/null | sort)"
  expected="$( (echo LICENSE.txt; echo README.txt; echo Uninstall.exe; programs) | sort)"
  if [ "$listed" = "$expected" ]; then
    pass "$mode: $folder holds $(tr '\n' ' ' <<<"$listed")"
  else
    fail "$mode: $folder holds \"$(tr '\n' ' ' <<<"$listed")\", expected \"$(tr '\n' ' ' <<<"$expected")\""
  fi
  check_sim_runs "$folder\\quellstone-sim.exe" "$mode"
  link="$(start_menu_dir "$mode")/$product.lnk"
  if [ -z "$start_program" ]; then
    if [ ! -e "$link" ]; then
      pass "$mode: no Start menu entry while there is no program with windows"
    else
      fail "$mode: a Start menu entry without a program with windows"
    fi
  elif [ -f "$link" ] && [ "$(strings -e l "$link" | grep -c -F "$folder\\$start_program")" -ge 1 ]; then
    pass "$mode: Start menu entry \"$product\" opens $start_program with its icon"
  else
    fail "$mode: no Start menu entry \"$product\" for $start_program at $link"
  fi
}

# Whether the uninstall entry is in HKLM or HKCU.
entry_exists() { in_prefix reg query "$1\\$uninstall_key" >/dev/null 2>&1; }

# Whether the uninstaller's copy in the user's Temp folder (see not_ours) runs
# in this prefix; other prefixes on the machine may run theirs.
uninstaller_copy_runs() {
  local pid ours
  ours="WINEPREFIX=$(realpath -m "$prefix")"
  for pid in $(pgrep -f '~nsu'); do
    grep -q -z -x -F "$ours" "/proc/$pid/environ" 2>/dev/null && return 0
  done
  return 1
}

# Runs the quiet command of the uninstall entry $2 (of hive $1), "program" and
# its flags, and waits for the uninstall to end: the uninstaller hands over to
# its copy in Temp and returns at once; the copy removes the entry near its end.
uninstall() {
  local hive="$1" entry="$2" command program i
  command="$(entry_value "$entry" QuietUninstallString)"
  program="${command#\"}"
  program="${program%%\"*}"
  # shellcheck disable=SC2086  # the flags are words
  in_prefix "$program" ${command#\"$program\"} </dev/null
  for ((i = 0; i < 600; i++)); do
    entry_exists "$hive" || uninstaller_copy_runs || return 0
    sleep 0.1
  done
  return 1
}

# One install and uninstall in mode $1 (AllUsers or CurrentUser) with the
# installer $2, whose Start menu entry opens $3; further arguments go to it.
install_cycle() {
  local mode="$1" installer="$2" start_program="$3" hive entry folder leftovers
  shift 3
  hive=HKLM
  [ "$mode" = CurrentUser ] && hive=HKCU
  # The state a cycle leaves is the next one's start.
  if [ -f "$work/after.files" ]; then
    mv "$work/after.files" "$work/before.files"
    mv "$work/after.registry" "$work/before.registry"
  else
    snapshot before
  fi
  if ! in_prefix "$installer" /S "/$mode" "$@" </dev/null; then
    fail "$mode: $(basename "$installer") /S /$mode $* failed"
    return
  fi
  entry="$(uninstall_entry "$hive")"
  folder="$(entry_value "$entry" InstallLocation)"
  pass "$mode: $(basename "$installer") /S /$mode $* installed into $folder"
  check_installed "$mode" "$hive" "$entry" "$start_program" || return
  snapshot installed
  if ! uninstall "$hive" "$entry"; then
    fail "$mode: the uninstaller did not remove its entry and end within 60 s"
    return
  fi
  snapshot after
  leftovers="$(
    comm -12 <(added before installed files) "$work/after.files"
    comm -12 <(added before installed registry) "$work/after.registry"
  )"
  leftovers="$(not_ours <<<"$leftovers")"
  if [ -n "$leftovers" ]; then
    fail "$mode: the uninstaller left what the installer wrote: $leftovers"
  else
    pass "$mode: the uninstaller removed the installer's $(added before installed files | wc -l) files and folders and $(added before installed registry | not_ours | wc -l) registry keys and values"
  fi
  leftovers="$(added before after files | not_ours; added before after registry | not_ours)"
  if [ -n "$leftovers" ]; then
    fail "$mode: after the uninstall the prefix has more than before the install: $leftovers"
  else
    pass "$mode: after the uninstall the prefix holds nothing new"
  fi
}

for package in "$zip" "$setup"; do
  [ -f "$package" ] || { echo "no $package: run scripts/windows.sh" >&2; exit 1; }
done
echo "zip $(stat -c %s "$zip") bytes, installer $(stat -c %s "$setup") bytes"
in_prefix wineboot --init >"$work/wineboot.log" 2>&1 || { cat "$work/wineboot.log"; exit 1; }
# One Wine session for the whole test: Wine writes some keys of its own at the
# start of each, which would look like an installer's.
WINEPREFIX="$prefix" wineserver --wait
export WINE_RUN_PERSISTENCE=600
check_zip
install_cycle AllUsers "$setup" "$start_menu_program"
# A folder of a folder that is not there yet; Wine quotes an argument with a
# space, which /D= does not take.
install_cycle CurrentUser "$setup" "$start_menu_program" '/D=C:\Games\Quellstone'
if [ -z "$start_menu_program" ]; then
  # The installer's own script, with the Start menu entry made for quellstone-sim.exe.
  if makensis -V1 -DSTART_MENU_PROGRAM=quellstone-sim.exe "-DOUTFILE=$work/start-menu-setup.exe" \
    "$build/_CPack_Packages/win64/NSIS64/project.nsi"; then
    install_cycle AllUsers "$work/start-menu-setup.exe" quellstone-sim.exe
  else
    fail "makensis: the installer's script with a Start menu entry"
  fi
fi
finish_checks "Windows packages"
