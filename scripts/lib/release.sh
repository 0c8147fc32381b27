# shellcheck shell=bash disable=SC2034  # the tool lists and the key variables are for the caller
# The downloads, shared by release.sh, package.sh, windows.sh and test.sh: two
# builds of one commit give the same bytes, whoever builds them and wherever.
# Every time stamp is the commit's, and packing runs in the same surroundings
# whatever the caller's: UTC, the C locale, umask 022.

# strip-nondeterminism puts a zip's entries in order of name, with the one
# time and plain modes; zip packs the page; osslsigncode signs.
QUELLSTONE_RELEASE_TOOLS=(strip-nondeterminism zip osslsigncode)

# What the reproducibility test shows a difference with.
QUELLSTONE_RELEASE_TEST_TOOLS=(diffoscope xxd)

# What gives the key to sign with (see signing_key_given).
RELEASE_SIGN_VARIABLES=(QUELLSTONE_SIGN_PKCS12 QUELLSTONE_SIGN_PASSWORD_FILE QUELLSTONE_SIGN_TIMESTAMP_URL)

# Prints the time every time stamp of the downloads takes, in seconds since
# 1970: SOURCE_DATE_EPOCH if given, else the time of the commit checked out;
# nothing if neither is there. Fails on a SOURCE_DATE_EPOCH that is not one.
source_date_epoch() {
  if [ -n "${SOURCE_DATE_EPOCH:-}" ]; then
    if ! [[ "$SOURCE_DATE_EPOCH" =~ ^[0-9]{1,11}$ ]]; then
      echo "SOURCE_DATE_EPOCH: \"$SOURCE_DATE_EPOCH\" is not allowed; allowed values: whole seconds since 1970" >&2
      return 2
    fi
    echo "$SOURCE_DATE_EPOCH"
  else
    git -C "$QUELLSTONE_ROOT" log -1 --format=%ct 2>/dev/null || true
  fi
}

# Runs a command that writes downloads where none of the caller's settings
# reach it; with the time of source_date_epoch, if there is one.
in_release_surroundings() {
  local epoch
  epoch="$(source_date_epoch)" || return
  (
    umask 022
    export TZ=UTC LC_ALL=C
    unset LANGUAGE
    if [ -n "$epoch" ]; then export SOURCE_DATE_EPOCH="$epoch"; fi
    "$@"
  )
}

# Puts the entries of the zip file $1 in order of name, each dated
# SOURCE_DATE_EPOCH (or 1980, as zip's dates begin, without one), with mode
# 644 or, if executable, 755, and no owner. To be run in_release_surroundings.
normalize_zip() {
  strip-nondeterminism --type zip ${SOURCE_DATE_EPOCH:+--timestamp "$SOURCE_DATE_EPOCH"} "$1" >/dev/null
}

# Packs the folder $2 into the zip file $1, its files in one folder named
# after the zip; in_release_surroundings. The copy it packs goes, whatever fails.
zip_folder() (
  zip="$(realpath -m -- "$1")" || exit
  name="$(basename "$zip" .zip)"
  stage="$(mktemp -d)" || exit
  trap 'rm -rf "$stage"' EXIT
  cp -R "$2" "$stage/$name" &&
    rm -f "$zip" &&
    (cd "$stage" && zip -q -r -X -D "$zip" "$name") &&
    normalize_zip "$zip"
)

# Makes the key's files, if given, absolute paths: they may be given relative
# to where a script was started, and the packing runs in the build folder.
absolute_signing_paths() {
  local variable
  for variable in QUELLSTONE_SIGN_PKCS12 QUELLSTONE_SIGN_PASSWORD_FILE; do
    if [ -n "${!variable:-}" ]; then export "$variable=$(realpath -m -- "${!variable}")"; fi
  done
}

# Whether a key to sign the Windows programs with is given: both of
# QUELLSTONE_SIGN_PKCS12 and QUELLSTONE_SIGN_PASSWORD_FILE, readable files.
# Prints one line saying which, or, on a half or wrong setting, fails
# naming it.
signing_key_given() {
  local variable value given=0
  for variable in QUELLSTONE_SIGN_PKCS12 QUELLSTONE_SIGN_PASSWORD_FILE; do
    [ -n "${!variable:-}" ] && given=$((given + 1))
  done
  if [ -n "${QUELLSTONE_SIGN_TIMESTAMP_URL:-}" ] && ! [[ "$QUELLSTONE_SIGN_TIMESTAMP_URL" =~ ^https?://[^[:space:]]+$ ]]; then
    echo "QUELLSTONE_SIGN_TIMESTAMP_URL: \"$QUELLSTONE_SIGN_TIMESTAMP_URL\" is not allowed; allowed values: an http:// or https:// address" >&2
    return 2
  fi
  if [ "$given" -eq 0 ]; then
    if [ -n "${QUELLSTONE_SIGN_TIMESTAMP_URL:-}" ]; then
      echo "QUELLSTONE_SIGN_TIMESTAMP_URL is set, but there is no key: set QUELLSTONE_SIGN_PKCS12 and QUELLSTONE_SIGN_PASSWORD_FILE too" >&2
      return 2
    fi
    echo "not signed: no key given (QUELLSTONE_SIGN_PKCS12 and QUELLSTONE_SIGN_PASSWORD_FILE), so Windows will name no publisher"
    return 1
  fi
  for variable in QUELLSTONE_SIGN_PKCS12 QUELLSTONE_SIGN_PASSWORD_FILE; do
    value="${!variable:-}"
    # Not told back: a value that is no file may be the password itself.
    if [ -z "$value" ] || [ ! -f "$value" ] || [ ! -r "$value" ]; then
      echo "$variable names no readable file (its value is not shown); allowed values: a readable file (set both QUELLSTONE_SIGN_PKCS12 and QUELLSTONE_SIGN_PASSWORD_FILE)" >&2
      return 2
    fi
  done
  echo "signing the Windows programs, the uninstaller and the installer with $QUELLSTONE_SIGN_PKCS12${QUELLSTONE_SIGN_TIMESTAMP_URL:+, time-stamped by $QUELLSTONE_SIGN_TIMESTAMP_URL}"
}

# The project's version, as CMakeLists.txt names it.
project_version() {
  sed -n 's/^project(Quellstone VERSION \([0-9.]*\).*/\1/p' "$QUELLSTONE_ROOT/CMakeLists.txt"
}

# Writes SHA256SUMS over every file in the folder $1, as `sha256sum -c` reads
# it; in_release_surroundings, where the files are listed in the C locale's order.
write_checksums() {
  local sums
  sums="$(cd "$1" && sha256sum -- *)" || return
  printf '%s\n' "$sums" >"$1/SHA256SUMS"
}

# Puts the downloads into the folder $1: the Debian package $2, the Windows
# zip $3 and installer $4, the page's site folder $5 as a zip, and SHA256SUMS
# over them. They are gathered in a folder of their own beside $1, which takes
# the place of $1 only once complete: a failure leaves $1 as it was (or not
# there), and nothing else behind.
collect_downloads() (
  dist="$1" deb="$2" windows_zip="$3" setup="$4" site="$5"
  for file in "$deb" "$windows_zip" "$setup"; do
    [ -f "$file" ] || { echo "no download $file" >&2; exit 1; }
  done
  [ -f "$site/index.html" ] || { echo "no site in $site: no index.html" >&2; exit 1; }
  mkdir -p "$(dirname "$dist")" || exit
  new="$(mktemp -d "$(dirname "$dist")/.$(basename "$dist").XXXXXX")" || exit
  previous="$new.previous"
  # Whatever fails or stops it, the folder gathered goes and $1 is as it was.
  trap '[ -e "$previous" ] && [ ! -e "$dist" ] && mv -T -- "$previous" "$dist"; rm -rf "$new" "$previous"' EXIT
  cp "$deb" "$windows_zip" "$setup" "$new/" &&
    in_release_surroundings zip_folder "$new/quellstone-$(project_version)-web.zip" "$site" &&
    in_release_surroundings write_checksums "$new" &&
    chmod 755 "$new" || exit # as a folder made with the release's umask, 022
  if [ -e "$dist" ]; then mv -T -- "$dist" "$previous" || exit; fi
  mv -T -- "$new" "$dist" || exit
  rm -rf "$previous"
)
