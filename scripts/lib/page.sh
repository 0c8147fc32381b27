# The page in the browser, shared by web.sh and test.sh: Node and its pinned
# npm packages, the site folder, and the browsers that the tests drive
# (QUELLSTONE_CHROMIUM and QUELLSTONE_FIREFOX name others than Debian's).
# Needs lib/web.sh (the engine module's build folder) sourced first.

WEB_DIR="$QUELLSTONE_ROOT/web"
WEB_SITE_DIR="$WEB_ENGINE_BUILD_DIR/site"

# Node may come from elsewhere than Debian (with its own npm): install only what no command answers for.
ensure_node() {
  command -v node >/dev/null || ensure_packages nodejs
  command -v npm >/dev/null || ensure_packages npm
}

# The site's build tools and the test tools, exactly as package-lock.json pins
# them; installed again only after the lock file changed.
ensure_web_packages() {
  ensure_node
  if [ ! -f "$WEB_DIR/node_modules/.package-lock.json" ] ||
    [ "$WEB_DIR/package-lock.json" -nt "$WEB_DIR/node_modules/.package-lock.json" ]; then
    (cd "$WEB_DIR" && npm ci --no-audit --no-fund)
  fi
}

# What the browser tests drive, besides the packages, and poppler-utils, with
# which they read the pages that the browser prints to PDF.
ensure_web_test_tools() {
  ensure_web_packages
  ensure_packages chromium firefox-esr poppler-utils
}

# The page and the engine module together in build-web/site/, ready for any static host.
build_web_site() {
  ensure_web_packages
  node "$WEB_DIR/tools/build-site.mjs" "$WEB_ENGINE_BUILD_DIR" "$WEB_SITE_DIR"
}
