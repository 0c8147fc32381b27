#!/bin/sh
# Signs the Windows program $1 in place: Authenticode, SHA-256, with the key
# and certificate of the PKCS#12 file $QUELLSTONE_SIGN_PKCS12, whose password
# osslsigncode reads itself from the file $QUELLSTONE_SIGN_PASSWORD_FILE, so
# that it is on no command line and in no output. $QUELLSTONE_SIGN_TIMESTAMP_URL,
# if set, names the time-stamp server (RFC 3161) that vouches for the time of
# signing. Without one, the signing time is SOURCE_DATE_EPOCH (if set), so
# that signing the same program again gives the same bytes.
# Usage: sign.sh PROGRAM.exe
set -eu
usage="usage: sign.sh PROGRAM.exe   (signs the Windows program in place with the key that QUELLSTONE_SIGN_PKCS12 and QUELLSTONE_SIGN_PASSWORD_FILE name)"
if [ $# -ne 1 ] || [ ! -f "$1" ]; then
  if [ $# -eq 1 ]; then
    echo "sign.sh: \"$1\" is not allowed; allowed values: an existing file, the Windows program to sign" >&2
  else
    echo "sign.sh: it takes one argument, the program to sign; given: $#" >&2
  fi
  echo "$usage" >&2
  exit 2
fi
program="$1"
for variable in QUELLSTONE_SIGN_PKCS12 QUELLSTONE_SIGN_PASSWORD_FILE; do
  eval "file=\${$variable:-}"
  # Not told back: a value that is no file may be the password itself.
  if [ -z "$file" ] || [ ! -f "$file" ] || [ ! -r "$file" ]; then
    echo "sign.sh: $variable names no readable file (its value is not shown); set both QUELLSTONE_SIGN_PKCS12 and QUELLSTONE_SIGN_PASSWORD_FILE to readable files" >&2
    exit 2
  fi
done

set -- sign -pkcs12 "$QUELLSTONE_SIGN_PKCS12" -readpass "$QUELLSTONE_SIGN_PASSWORD_FILE" -h sha256 \
  -n "Quellstone Simulator"
if [ -n "${QUELLSTONE_SIGN_TIMESTAMP_URL:-}" ]; then
  set -- "$@" -ts "$QUELLSTONE_SIGN_TIMESTAMP_URL"
elif [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
  set -- "$@" -time "$SOURCE_DATE_EPOCH"
fi
signed="$program.signed"
rm -f "$signed"
if ! log="$(osslsigncode "$@" -in "$program" -out "$signed" 2>&1)"; then
  rm -f "$signed"
  echo "sign.sh: osslsigncode could not sign $program:" >&2
  echo "$log" >&2
  exit 1
fi
# Written over, not moved: the program keeps its mode.
cat "$signed" >"$program"
rm -f "$signed"
echo "signed $(basename "$program")"
