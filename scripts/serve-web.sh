#!/usr/bin/env bash
# Serves a folder made by `korven-pack web` on 127.0.0.1 for a try:
# serve-web.sh SITE [PORT] (default port 8017), until CTRL+C. Only the
# site's regular files are served: a link that leads out of the folder, a
# folder without a page of its own (never listed) or a FIFO is "not found".
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 SITE [PORT]" >&2; exit 2; }
site=$1
port=${2:-8017}
[ -f "$site/index.html" ] || { echo "$0: $site holds no index.html" >&2; exit 2; }
echo "The book is at http://127.0.0.1:$port/"
exec python3 - "$site" "$port" <<'PY'
import functools, http, http.server, os, sys
site, port = os.path.realpath(sys.argv[1]), int(sys.argv[2])
class Handler(http.server.SimpleHTTPRequestHandler):
    # The browser compiles the program while it arrives only when it comes
    # as application/wasm.
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript"}

    # The file a request names, with every link followed: a folder stands
    # for its index.html.
    def translate_path(self, path):
        local = super().translate_path(path)
        if os.path.isdir(local):
            local = os.path.join(local, "index.html")
        return os.path.realpath(local)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.commonpath([site, path]) != site or not os.path.isfile(path):
            self.send_error(http.HTTPStatus.NOT_FOUND, "File not found")
            return None
        return super().send_head()
http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=site)).serve_forever()
PY
