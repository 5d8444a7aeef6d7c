#!/usr/bin/env bash
# Builds, then prints the default book as the reader lays it out, or decoded.
#   render-book.sh [--pages N] [--margins L,R] [--notes 0|1|2] [--attrs]
#                     the reading pages (default: all) from korven-render
#   render-book.sh --dump      the decoded book from korven-pack dump
# BOOK_DIR=... renders another compiled book instead of the default one.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build"
"$here/scripts/build.sh" "$build" >/dev/null
book="${BOOK_DIR:-$build/books/korven}"
if [[ "${1:-}" == "--dump" ]]; then
  exec "$build/compiler/korven-pack" dump "$book"
fi
render="$build/render/korven-render"
if [[ ! -x "$render" ]]; then
  echo "render-book.sh: $render was not built; use --dump for the decoded book" >&2
  exit 2
fi
exec "$render" "$book" "$@"
