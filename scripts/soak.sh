#!/usr/bin/env bash
# Soaks the whole reader on the headless host: random key scripts from
# random places of the default book and of a book that fills the stores,
# with random margins, note modes and scroll speeds, until ITEMS random
# items (keys, mouse items, waits) have been made. Prints the first script
# that fails, or a summary.
# soak.sh ITEMS [SEED]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
items=${1:?usage: soak.sh ITEMS [SEED]}
"$here/scripts/build.sh" "$here/build" >/dev/null
exec "$here/build/hosts/korven-soak" "$items" "$here/build/books/korven" ${2:+"$2"}
