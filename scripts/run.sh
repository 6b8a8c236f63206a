#!/usr/bin/env bash
# Builds Quillstone, installs it under build-run/install and starts the
# label manager in the working folder work/ of the repository, with the
# help file in place. The help file is copied there only once, so the
# colour preference kept in it survives the next start.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=ensure_packages.sh
source "$root/scripts/ensure_packages.sh"
quillstone_ensure_packages

build="${QUILLSTONE_BUILD_DIR:-$root/build-run}"
prefix="$build/install"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DQUILLSTONE_TESTS=OFF -DQUILLSTONE_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc 2>/dev/null || echo 2)"
cmake --install "$build" --prefix "$prefix" >/dev/null

work="$root/work"
mkdir -p "$work"
if [ ! -s "$work/LKSHELPF.TTT" ]; then
  cp "$prefix/share/quillstone/LKSHELPF.TTT" "$work/LKSHELPF.TTT"
fi
cd "$work"
exec "$prefix/bin/lkmn" "$@"
