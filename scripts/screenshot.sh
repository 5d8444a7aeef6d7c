#!/usr/bin/env bash
# Remakes docs/screenshot.png: a reading page of the default book, taken
# headless from a fresh build. screenshot.sh [BUILD_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
"$here/scripts/build.sh" "$build"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$build"/books/korven/KORVEN.* "$work"/
cd "$work"
# Leave the title screen and the picture and go to the first essay.
status=0
"$build/hosts/korven" --headless --keys 'ENTER ENTER G RIGHT ENTER' --shot "$here/docs/screenshot.png" || status=$?
# The script ends while the reader waits for its next key.
[ "$status" -eq 3 ] || { echo "screenshot.sh: korven ended with status $status" >&2; exit 1; }
echo "wrote $here/docs/screenshot.png"
