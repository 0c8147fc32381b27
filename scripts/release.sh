#!/usr/bin/env bash
# Builds every download of the commit checked out into dist/: the Debian
# package, the Windows zip and installer, the page as a zip of its site folder,
# and SHA256SUMS over them; prints what it wrote. Installs what is missing.
# dist/ is replaced only by a complete release: a failure leaves it as it was,
# and says so.
#
# Two runs on one commit give the same bytes, whatever the folder, the time,
# the time zone, the locale and the umask: every time stamp is the commit's
# (or SOURCE_DATE_EPOCH, if given). The programs are those the test script
# builds and tests, built here without the tests in folders of their own
# (build-release/); the test script holds both to the same bytes.
#
# With QUELLSTONE_SIGN_PKCS12 (a PKCS#12 file) and QUELLSTONE_SIGN_PASSWORD_FILE
# (a file holding its password) in the environment, the Windows programs, the
# uninstaller and the installer are signed; QUELLSTONE_SIGN_TIMESTAMP_URL adds
# a time stamp from that server.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/release.sh"
source "$(dirname "$0")/lib/package.sh"
source "$(dirname "$0")/lib/windows.sh"
source "$(dirname "$0")/lib/web.sh"
source "$(dirname "$0")/lib/page.sh"
absolute_signing_paths
cd "$QUELLSTONE_ROOT"

usage() { echo "usage: scripts/release.sh   (writes dist/; see the comment at its top for the environment it reads)"; }
case "${1:-}" in
  "") ;;
  -h | --help)
    usage
    exit 0
    ;;
  *)
    echo "scripts/release.sh: unknown argument \"$1\"; it takes none" >&2
    usage >&2
    exit 2
    ;;
esac

epoch="$(source_date_epoch)" || exit 2
if [ -z "$epoch" ]; then
  echo "scripts/release.sh: no commit to take the time stamps from: run it in a git checkout, or set SOURCE_DATE_EPOCH" >&2
  exit 2
fi
export SOURCE_DATE_EPOCH="$epoch"
signing_status=0
signing="$(signing_key_given)" || signing_status=$?
[ "$signing_status" -eq 2 ] && exit 2

release_dir="$QUELLSTONE_ROOT/build-release" dist_dir="$QUELLSTONE_ROOT/dist"
# dist/ is replaced only by a complete release (collect_downloads): a failure
# on the way leaves it as it was, which it says.
release_failed() {
  if [ -e "$dist_dir" ]; then
    echo "scripts/release.sh: the release failed; $dist_dir still holds the previous release, as it was" >&2
  else
    echo "scripts/release.sh: the release failed; there is no release in $dist_dir" >&2
  fi
}
trap 'status=$?; [ "$status" -eq 0 ] || release_failed' EXIT
# The page's build folders, as lib/web.sh and lib/page.sh name them, are the release's own.
WEB_ENGINE_BUILD_DIR="$release_dir/web"
WEB_SITE_DIR="$WEB_ENGINE_BUILD_DIR/site"

echo "== release of $(project_version), time stamps $(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S UTC')"
if git rev-parse --git-dir >/dev/null 2>&1 && [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "note: the checkout has changes that are not committed; these downloads are not those of commit $(git rev-parse --short HEAD)"
fi
echo "$signing"
ensure_packages "${QUELLSTONE_PACKAGES[@]}" "${QUELLSTONE_PACKAGE_TOOLS[@]}" "${QUELLSTONE_WINDOWS_PACKAGES[@]}" \
  "${WEB_ENGINE_PACKAGES[@]}" "${QUELLSTONE_RELEASE_TOOLS[@]}"

echo "== Debian package"
deb="$(build_package "$release_dir/linux" OFF)"
echo "== Windows programs, zip and installer"
build_windows "$release_dir/windows" OFF >&2
windows_packages="$(build_windows_packages "$release_dir/windows")"
echo "== the page"
build_web_engine >&2
build_web_site >&2

collect_downloads "$dist_dir" "$deb" "$(grep '\.zip$' <<<"$windows_packages")" \
  "$(grep '\.exe$' <<<"$windows_packages")" "$WEB_SITE_DIR"
echo "== wrote $dist_dir:"
for file in "$dist_dir"/*; do
  printf '%10s  %s\n' "$(stat -c %s "$file")" "$file"
done
echo "== SHA256SUMS:"
cat "$dist_dir/SHA256SUMS"
