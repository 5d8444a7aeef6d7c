#!/usr/bin/env bash
# The browser host's tests: builds the reader as WebAssembly into
# BUILD/web (default build), then runs tests/web/ in headless chromium
# against the page `korven-pack web` makes of BUILD's default book. BUILD
# must hold a native build (korven, korven-pack, the default book).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
"$here/scripts/build-web.sh" "$build/web" -DKORVEN_WERROR=ON
cd "$here/tests/web"
KORVEN_BUILD_DIR="$build" node --test
