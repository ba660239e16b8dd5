#!/usr/bin/env bash
# Instruction counts of the login pairs under valgrind's callgrind, which the machine's load does
# not disturb: each side of every pair in the program (processes left out) runs a fixed batch
# twice, the second one counted, and the table gives instructions per iteration and their
# ratio. Then the start-up probes, one process each, in a game folder of the default screen.
# Extra arguments go to the program (e.g. --filter=click, --instruction-iterations=50).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TEVRANO_BENCH_BUILD_DIR:-$root/build-bench}"

bash "$root/scripts/install-deps.sh"
command -v valgrind >/dev/null || { echo "[bench] valgrind is missing" >&2; exit 1; }
echo "[bench] configuring and building (Release) in $build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTEVRANO_BUILD_TESTS=OFF \
  -DTEVRANO_BUILD_CLIENT=OFF -DTEVRANO_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --parallel "${TEVRANO_BENCH_JOBS:-4}" --target LoginPairsBench >/dev/null

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
echo "[bench] the pairs, by instructions"
valgrind --tool=callgrind --callgrind-out-file="$work/pairs.out" \
  "$build/bench/LoginPairsBench" --instructions="$work/pairs.out" "$@" 2> "$work/valgrind.log" \
  || { cat "$work/valgrind.log" >&2; exit 1; }

# summary: total instructions of one probe process, started in a game folder.
probe_instructions() {
  local out="$work/probe.out"
  ( cd "$work/game" && valgrind --tool=callgrind --callgrind-out-file="$out" "$@" 2>/dev/null >/dev/null )
  awk '/^summary:/ { print $2 }' "$out"
}
mkdir -p "$work/game"
cp -r "$root/assets/screen/." "$work/game/"
echo "[bench] start-up processes, by instructions"
ours="$(probe_instructions "$build/bench/StartupOurs")"
named="$(probe_instructions "$build/bench/StartupOurs" --font-folder)"
reference="$(probe_instructions "$build/bench/StartupReference" --font)"
printf '\n| process | instructions | / reference |\n|---|---|---|\n'
for row in "start-up, ours (fontconfig finds the font):$ours" "start-up, ours (font folder named):$named" \
  "reference (bootstrap, scheme, the same font):$reference"; do
  printf '| %s | %s | %s |\n' "${row%%:*}" "${row##*:}" "$(awk -v a="${row##*:}" -v b="$reference" 'BEGIN { printf "%.3f", a / b }')"
done
