#!/usr/bin/env bash
# Serves a folder made by `korven-pack web` on 127.0.0.1 for a try:
# serve-web.sh SITE [PORT] (default port 8017), until CTRL+C.
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 SITE [PORT]" >&2; exit 2; }
site=$1
port=${2:-8017}
[ -f "$site/index.html" ] || { echo "$0: $site holds no index.html" >&2; exit 2; }
echo "The book is at http://127.0.0.1:$port/"
exec python3 - "$site" "$port" <<'PY'
import functools, http.server, sys
site, port = sys.argv[1], int(sys.argv[2])
class Handler(http.server.SimpleHTTPRequestHandler):
    # The browser compiles the program while it arrives only when it comes
    # as application/wasm.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript"}
http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=site)).serve_forever()
PY
