#!/usr/bin/env bash
# One table of the reader's speed and size: scripts/bench.sh [BUILD_DIR]
# (default build). The build must hold korven-bench: scripts/build.sh build.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
for tool in hyperfine less gzip xz python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "bench.sh: needs $tool (Debian package: apt-get install $tool)" >&2
    exit 2
  fi
done
if [ ! -x "$build/bench/korven-bench" ]; then
  echo "bench.sh: no $build/bench/korven-bench; build it first: scripts/build.sh $build -DKORVEN_BENCH=ON" >&2
  exit 2
fi
exec python3 scripts/bench-table.py "$build"
