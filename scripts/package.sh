#!/usr/bin/env bash
# Makes the Debian package of a build and checks it: package.sh [BUILD]
# (default build; it must be built). Builds the web page's files into
# BUILD/web for korven-pack web, packs BUILD with cpack into
# BUILD/korven_VERSION_ARCH.deb, makes sure the package holds the page's
# files and the default book, and runs lintian, which fails on an error.
# Needs what install-deps.sh --tests installs (the wasm toolchain, dpkg-dev,
# lintian).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$here/build}" && pwd)"
"$here/scripts/build-web.sh" "$build/web" -DKORVEN_WERROR=ON
rm -f "$build"/korven_*.deb
(cd "$build" && cpack)
package=$(echo "$build"/korven_*.deb)

# The page's files are installed only when they have been built, so a
# package made without them would lack them silently.
contents=$(dpkg-deb -c "$package")
for file in "$build"/web/site/* "$build"/books/korven/KORVEN.?CO; do
  case $file in
    "$build"/web/*) packed=usr/share/korven/web/$(basename "$file") ;;
    *) packed=usr/share/korven/book/$(basename "$file") ;;
  esac
  if ! grep -q " \./$packed\$" <<<"$contents"; then
    echo "package.sh: $package holds no /$packed" >&2
    exit 1
  fi
done
lintian --fail-on error "$package"
echo "$package"
