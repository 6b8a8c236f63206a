#!/usr/bin/env bash
# Builds everything (programs, tests, benchmarks) in build-test/ and runs
# every test: the unit and scenario tests and the end-to-end scripts.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=ensure_packages.sh
source "$root/scripts/ensure_packages.sh"
quillstone_ensure_packages

build="${QUILLSTONE_BUILD_DIR:-$root/build-test}"
cmake -S "$root" -B "$build" -DQUILLSTONE_TESTS=ON -DQUILLSTONE_BENCH=ON
# As many jobs as the machine has cores (two on the smallest machines).
jobs="$(nproc 2>/dev/null || echo 2)"
cmake --build "$build" -j"$jobs"
cd "$build"
ctest --output-on-failure -j"$jobs"
