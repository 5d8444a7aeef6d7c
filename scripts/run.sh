#!/usr/bin/env bash
# Installs what is missing, builds, and opens the default book.
# Host options and the DOS switch are passed on: run.sh --terminal /m
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/install-deps.sh"
"$here/scripts/build.sh" "$here/build"
cd "$here/build/books/korven"
exec "$here/build/hosts/korven" "$@"
