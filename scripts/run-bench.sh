#!/usr/bin/env bash
# The login module's benchmark pairs: builds them in Release in their own build folder and runs
# them, ours and each reference alternating (repetitions interleaved at random), then prints the
# table: pair, ours, reference, ratio, goal, met. Extra arguments go to the benchmark program
# (e.g. --benchmark_filter=Background). See bench/README.md.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TEVRANO_BENCH_BUILD_DIR:-$root/build-bench}"

bash "$root/scripts/install-deps.sh"
echo "[bench] configuring and building (Release) in $build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTEVRANO_BUILD_TESTS=OFF \
  -DTEVRANO_BUILD_CLIENT=OFF -DTEVRANO_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --parallel "${TEVRANO_BENCH_JOBS:-4}" --target LoginPairsBench >/dev/null

echo "[bench] running ($(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores)"
"$build/bench/LoginPairsBench" --benchmark_repetitions=5 --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_min_time=0.2 "$@"
