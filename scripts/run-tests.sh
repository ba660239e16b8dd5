#!/usr/bin/env bash
# The whole test suite on a fresh machine: installs what is missing, configures, builds, runs.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TEVRANO_BUILD_DIR:-$root/build}"

echo "[tests] checking packages"
bash "$root/scripts/install-deps.sh"

echo "[tests] configuring in $build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTEVRANO_WERROR=ON >"$build.configure.log" 2>&1 \
  || { cat "$build.configure.log"; exit 1; }

echo "[tests] building"
cmake --build "$build" --parallel "$(nproc)"

echo "[tests] running"
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)" "$@"
