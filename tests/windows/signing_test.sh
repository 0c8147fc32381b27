#!/usr/bin/env bash
# Signing the Windows packages with a throwaway self-signed certificate made
# here with openssl (no network):
# - with the key given, every program in the zip, the installer, and the
#   programs and the uninstaller that it installs carry a signature that
#   `osslsigncode verify` accepts against that certificate; the signed
#   installer installs and its signed uninstaller uninstalls under Wine;
# - the password is on no command line (every osslsigncode run is recorded),
#   in no output and in no file that packing left;
# - with a wrong password, packing fails and says why;
# - a key variable that names no readable file (the password itself, say) is
#   refused, by the release's check and by sign.sh, without its value shown;
#   sign.sh without a program says what it takes;
# - the build's own packages, made without a key, carry no signature.
# Usage: signing_test.sh BUILD_DIR (a Windows build whose packages are made)
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$(realpath "$1")"
readonly root build
source "$root/scripts/lib/common.sh"
source "$root/scripts/lib/release.sh"
source "$root/scripts/lib/windows.sh"
version="$(project_version)"
readonly version zip_name="quellstone-$version-windows-x64" setup_name="quellstone-$version-setup.exe"

source "$root/tests/support/wine_prefix.sh"
source "$root/tests/support/checks.sh"

# The key: a code-signing certificate for one day, in a PKCS#12 file under a
# password of its own.
make_key() {
  openssl rand -hex 24 >"$work/password"
  password="$(cat "$work/password")"
  openssl req -x509 -newkey rsa:3072 -sha256 -days 1 -nodes -keyout "$work/key.pem" -out "$work/cert.pem" \
    -subj "/CN=Quellstone Simulator test signing" -addext "keyUsage=critical,digitalSignature" \
    -addext "extendedKeyUsage=codeSigning" 2>"$work/openssl.log" &&
    openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -out "$work/key.p12" \
      -passout "file:$work/password" 2>>"$work/openssl.log"
}

# Every osslsigncode run goes through this, which writes down its arguments.
record_osslsigncode_runs() {
  local real
  real="$(command -v osslsigncode)"
  mkdir -p "$work/bin"
  printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s"\nexec "%s" "$@"\n' "$work/osslsigncode-runs" "$real" \
    >"$work/bin/osslsigncode"
  chmod +x "$work/bin/osslsigncode"
  PATH="$work/bin:$PATH"
}

# Packs the build's packages into $1 with the password file $2; the output to $1.log.
pack_signed() {
  QUELLSTONE_SIGN_PKCS12="$work/key.p12" QUELLSTONE_SIGN_PASSWORD_FILE="$2" \
    build_windows_packages "$build" "$1" >"$1.log" 2>&1
}

# Whether the program $1 carries a signature that verifies against the certificate.
signed_by_test_key() {
  osslsigncode verify -CAfile "$work/cert.pem" -in "$1" >"$work/verify.log" 2>&1
}

check_signed() {
  local where="$1" file
  shift
  for file in "$@"; do
    if signed_by_test_key "$file"; then
      pass "$where: $(basename "$file") is signed, and the signature verifies"
    else
      fail "$where: $(basename "$file"): osslsigncode verify: $(cat "$work/verify.log")"
    fi
  done
}

# Signing runs: the two programs for each package, the uninstaller, the installer.
readonly signing_runs=6

check_no_password() {
  local found runs
  found="$(grep -r -l -F -- "$password" "$work/signed" "$work/signed.log" "$work/osslsigncode-runs" 2>/dev/null)"
  runs="$(grep '^sign ' "$work/osslsigncode-runs")"
  if [ -n "$found" ]; then
    fail "the password shows in: $found"
  elif [ "$(grep -c . <<<"$runs")" -ne "$signing_runs" ] || grep -q -v -e ' -readpass ' <<<"$runs"; then
    fail "expected $signing_runs runs of osslsigncode sign, each with -readpass; ran: $runs"
  else
    pass "the password is on none of the $signing_runs osslsigncode sign command lines (each reads it from its file), in no output and in no file packing left"
  fi
}

# Installs for the current user into C:\Signed, checks what was installed,
# uninstalls and waits for the folder to go.
check_install_cycle() {
  local folder="$prefix/drive_c/Signed" i
  in_prefix wineboot --init >"$work/wineboot.log" 2>&1 || { fail "wineboot: $(cat "$work/wineboot.log")"; return; }
  if ! in_prefix "$work/signed/$setup_name" /S /CurrentUser '/D=C:\Signed' </dev/null >/dev/null 2>&1 ||
    [ ! -f "$folder/quellstone-sim.exe" ]; then
    fail "the signed installer did not install into C:\\Signed"
    return
  fi
  pass "the signed installer installs silently"
  check_signed "installed" "$folder"/*.exe
  in_prefix "$folder/Uninstall.exe" /CurrentUser /S </dev/null >/dev/null 2>&1
  for ((i = 0; i < 300; i++)); do
    [ -e "$folder" ] || break
    sleep 0.1
  done
  if [ ! -e "$folder" ]; then
    pass "the signed uninstaller removes the installed folder"
  else
    fail "after the signed uninstaller, C:\\Signed holds: $(ls "$folder")"
  fi
}

check_wrong_password() {
  echo "not the password" >"$work/wrong-password"
  if pack_signed "$work/wrong" "$work/wrong-password"; then
    fail "packing with a wrong password succeeded"
  elif grep -q -i "password" "$work/wrong.log" && ! grep -q -F -- "$password" "$work/wrong.log"; then
    pass "with a wrong password packing fails: $(grep -i -m1 'password' "$work/wrong.log")"
  else
    fail "with a wrong password packing failed without saying why: $(tail -n 20 "$work/wrong.log")"
  fi
}

# The password given where its file's name belongs, for each variable in
# turn: refused with exit code 2, naming the variable, never the value.
check_value_not_told() {
  local variable check command log status
  for variable in QUELLSTONE_SIGN_PKCS12 QUELLSTONE_SIGN_PASSWORD_FILE; do
    for check in signing_key_given sign.sh; do
      command="$check"
      [ "$check" = sign.sh ] && command="sh '$root/packaging/windows/sign.sh' '$work/key.p12'"
      status=0
      log="$(env QUELLSTONE_SIGN_PKCS12="$work/key.p12" QUELLSTONE_SIGN_PASSWORD_FILE="$work/password" \
        "$variable=$password" bash -c "source '$root/scripts/lib/release.sh'; $command" 2>&1)" || status=$?
      if [ "$status" -ne 2 ] || ! grep -q -F "$variable" <<<"$log"; then
        fail "$check with $variable set to no file: exit code $status, said: $log"
      elif grep -q -F -- "$password" <<<"$log"; then
        fail "$check with $variable set to the password shows it: $log"
      else
        pass "$check refuses $variable set to no file without showing it: $log"
      fi
    done
  done
}

check_sign_usage() {
  local log status=0
  log="$(sh "$root/packaging/windows/sign.sh" 2>&1)" || status=$?
  if [ "$status" -eq 2 ] && grep -q '^usage: sign.sh PROGRAM.exe' <<<"$log"; then
    pass "sign.sh without a program says what it takes: $(tail -n 1 <<<"$log")"
  else
    fail "sign.sh without a program: exit code $status, said: $log"
  fi
}

check_unsigned() {
  local file
  mkdir -p "$work/unsigned"
  unzip -q "$build/$zip_name.zip" -d "$work/unsigned"
  for file in "$work/unsigned/$zip_name"/*.exe "$build/$setup_name"; do
    if osslsigncode extract-signature -in "$file" -out "$work/unsigned/signature" >/dev/null 2>&1; then
      fail "without a key: $(basename "$file") carries a signature"
    else
      pass "without a key: $(basename "$file") carries no signature"
    fi
  done
}

[ -f "$build/$setup_name" ] || { echo "no $build/$setup_name: run scripts/windows.sh" >&2; exit 1; }
make_key || { echo "openssl could not make the test key: $(cat "$work/openssl.log")" >&2; exit 1; }
record_osslsigncode_runs
if pack_signed "$work/signed" "$work/password"; then
  pass "packing with the key"
  unzip -q "$work/signed/$zip_name.zip" -d "$work/signed-zip"
  check_signed "zip" "$work/signed-zip/$zip_name"/*.exe
  check_signed "installer" "$work/signed/$setup_name"
  check_no_password
  check_install_cycle
else
  fail "packing with the key: $(tail -n 30 "$work/signed.log")"
fi
check_wrong_password
check_value_not_told
check_sign_usage
check_unsigned
finish_checks "Signing"
