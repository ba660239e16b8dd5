#!/usr/bin/env bash
# The login module's benchmark pairs: builds them in Release in their own build folder and runs
# the program three times (TEVRANO_BENCH_RUNS), each run taking both sides of every pair in
# turns, round after round, and printing the median of the per-round ratios with its spread;
# then the table of the runs together: pair, goal, median of the runs, their spread, each run.
# Extra arguments go to the program (e.g. --filter=click, --budget=5). See bench/README.md.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TEVRANO_BENCH_BUILD_DIR:-$root/build-bench}"
runs="${TEVRANO_BENCH_RUNS:-3}"

bash "$root/scripts/install-deps.sh"
echo "[bench] configuring and building (Release) in $build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTEVRANO_BUILD_TESTS=OFF \
  -DTEVRANO_BUILD_CLIENT=OFF -DTEVRANO_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --parallel "${TEVRANO_BENCH_JOBS:-4}" --target LoginPairsBench >/dev/null

results="$(mktemp -d)"
trap 'rm -rf "$results"' EXIT
files=()
for (( run = 1; run <= runs; run++ )); do
  echo "[bench] run $run of $runs ($(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
  "$build/bench/LoginPairsBench" --out="$results/run$run.tsv" "$@"
  files+=("$results/run$run.tsv")
done
echo "[bench] the $runs runs together"
"$build/bench/LoginPairsBench" --combine "${files[@]}"
