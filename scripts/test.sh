#!/usr/bin/env bash
# Builds everything (programs, tests, benchmarks) in build-test/ and runs
# every test: the unit and scenario tests, the fuzz seed replays, the
# check of the shell scripts and the end-to-end scripts. Then builds the
# unit and scenario tests again with AddressSanitizer and
# UndefinedBehaviorSanitizer and warnings as errors (in build-test/sanitize/)
# and runs them there.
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
(cd "$build" && ctest --output-on-failure -j"$jobs")

sanitize="$build/sanitize"
cmake -S "$root" -B "$sanitize" -DCMAKE_BUILD_TYPE=Debug -DQUILLSTONE_SANITIZE=ON \
  -DQUILLSTONE_TESTS=ON -DQUILLSTONE_BENCH=OFF -DQUILLSTONE_E2E=OFF
cmake --build "$sanitize" -j"$jobs"
# A leak, an overflow or undefined behaviour fails the test that caused it.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1" UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd "$sanitize" && ctest --output-on-failure -j"$jobs")
