#!/usr/bin/env bash
# Builds the engine for WebAssembly and the page into build-web/site/, then
# serves it on 127.0.0.1 until stopped: scripts/web.sh [--port N] (default 8080).
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"
source "$(dirname "$0")/lib/web.sh"
source "$(dirname "$0")/lib/page.sh"
cd "$QUELLSTONE_ROOT"

usage() { echo "usage: scripts/web.sh [--port N]   (N from 1 to 65535; default 8080)"; }

port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --port)
      if [ $# -lt 2 ] || ! [[ "$2" =~ ^[0-9]{1,5}$ ]] || [ "$2" -lt 1 ] || [ "$2" -gt 65535 ]; then
        echo "scripts/web.sh: --port: \"${2:-}\" is not allowed; allowed values: whole numbers from 1 to 65535" >&2
        exit 2
      fi
      port="$2"
      shift 2
      ;;
    -h | --help)
      usage
      exit 0
      ;;
    *)
      echo "scripts/web.sh: unknown argument \"$1\"" >&2
      usage >&2
      exit 2
      ;;
  esac
done

build_web_engine
build_web_site
exec node web/tools/serve.mjs "$WEB_SITE_DIR" --port "$port"
