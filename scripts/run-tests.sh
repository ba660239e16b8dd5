#!/usr/bin/env bash
# The whole test suite on a fresh machine: installs what is missing, configures, builds, runs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TEVRANO_BUILD_DIR:-$root/build}"

tag=tests
source "$root/scripts/configure-build.sh"

echo "[tests] building"
cmake --build "$build" --parallel "$(nproc)"

echo "[tests] running"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" "$@"
