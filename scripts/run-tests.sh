#!/usr/bin/env bash
# The whole test suite on a fresh machine: installs what is missing, configures, builds, runs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TEVRANO_BUILD_DIR:-$root/build}"

tag=tests
source "$root/scripts/configure-build.sh"

jobs="${TEVRANO_JOBS:-$(nproc)}"
echo "[tests] building"
cmake --build "$build" --parallel "$jobs"

echo "[tests] running"
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" "$@"
