#!/usr/bin/env bash
# What a player waits for at start-up, timed from outside the sample client under Xvfb: the
# login screen's Create inside the client (OGRE renderer), and the end of the first frame that
# shows the screen, from the moment the process is started (warm: the first run of each
# batch is not counted). A shim preloaded into the client (bench/client/StartupTimingShim.cpp)
# notes both and ends the client after that frame. Prints each run's medians and spread
# (quartiles) in milliseconds; these two rows have budgets, not peers.
#   startup-timing.sh --bin-dir DIR [--runs N] [--rounds N] [--size WxH]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
source "$here/lib.sh"
source "$here/prepare-game-folder.sh"

bin=""
runs=3
rounds=20
size=""  # the client's own window size unless given
while [ $# -gt 0 ]; do
  case "$1" in
    --bin-dir) bin="$(cd "$2" && pwd)"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --rounds) rounds="$2"; shift 2 ;;
    --size) size="$2"; shift 2 ;;
    *) fail "unknown option $1 (use --bin-dir DIR [--runs N] [--rounds N] [--size WxH])" ;;
  esac
done
[ -x "$bin/TevranoSampleClient" ] || fail "no client in '$bin' (build the target TevranoSampleClient)"
command -v Xvfb >/dev/null || fail "no Xvfb: install xvfb (scripts/install-deps.sh)"

work="$(mktemp -d)"
xvfb_pid=""
cleanup() { stop_process "$xvfb_pid"; rm -rf "$work"; }
trap cleanup EXIT
g++ -O2 -shared -fPIC "$root/bench/client/StartupTimingShim.cpp" -o "$work/shim.so" -ldl
prepare_game_folder "$root/assets/screen" "$work/game"
display=":$(( 90 + RANDOM % 400 ))"
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
wait_until 10 display_usable || fail "Xvfb did not start on $display"

# one_start: the client started once; prints "create-ms first-frame-ms".
one_start() {
  local started line
  started="$EPOCHREALTIME"
  line="$(cd "$work/game" && LD_PRELOAD="$work/shim.so" "$bin/TevranoSampleClient" ${size:+--size "$size"} \
    --log-dir "$work/logs" --max-seconds 20 2>&1 >/dev/null | grep '^startup ' || true)"
  [ -n "$line" ] || fail "the client showed no frame after Create (logs: $work/logs)"
  awk -v s="$started" '{ printf "%.2f %.2f\n", ($3 - $2) * 1000, ($4 - s) * 1000 }' <<<"$line"
}

# quartiles COLUMN FILE: "median (lower - upper)".
quartiles() {
  sort -n -k"$1" "$2" | awk -v c="$1" '{ v[NR] = $c } END {
    m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
    printf "%.1f (%.1f - %.1f)", m, v[int((NR + 3) / 4)], v[int((3 * NR + 3) / 4)] }'
}

echo "[startup] $bin, ${size:-default window size}, $runs runs of $rounds starts ($(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
printf '| run | Create in the client, ms (quartiles) | first frame after the process starts, ms (quartiles) |\n|---|---|---|\n'
for (( run = 1; run <= runs; run++ )); do
  one_start >/dev/null  # warm: the files and libraries in the page cache
  : >"$work/run.txt"
  for (( i = 0; i < rounds; i++ )); do one_start >>"$work/run.txt"; done
  printf '| %d | %s | %s |\n' "$run" "$(quartiles 1 "$work/run.txt")" "$(quartiles 2 "$work/run.txt")"
done
