# The engine in WebAssembly, shared by web.sh and test.sh: Debian's Emscripten
# builds the same CMake project into build-web/, which ends in
# build-web/quellstone.mjs and build-web/quellstone.wasm.
#
# Debian's emscripten ships its system libraries (libc, libc++, embind) ready
# built in its own frozen cache under /usr/share/emscripten/cache: nothing is
# built or written there on first use, so a clean machine needs no set-up.

WEB_ENGINE_BUILD_DIR="$QUELLSTONE_ROOT/build-web"
WEB_ENGINE_PACKAGES=(emscripten cmake make nlohmann-json3-dev libfmt-dev)

# Emscripten's own JavaScript tools run under the first node on the PATH; one
# that is not Debian's finds their modules only through NODE_PATH.
with_emscripten_node_path() {
  NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}" "$@"
}

# Installs what is missing and builds; once built, only what changed is rebuilt.
build_web_engine() {
  ensure_packages "${WEB_ENGINE_PACKAGES[@]}"
  if [ ! -f "$WEB_ENGINE_BUILD_DIR/CMakeCache.txt" ]; then
    with_emscripten_node_path emcmake cmake -S "$QUELLSTONE_ROOT" -B "$WEB_ENGINE_BUILD_DIR" \
      -DCMAKE_BUILD_TYPE=Release >/dev/null
  fi
  with_emscripten_node_path cmake --build "$WEB_ENGINE_BUILD_DIR" -j "$(jobs_count)" --target quellstone
}
