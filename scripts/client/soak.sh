#!/usr/bin/env bash
# A soak of the login screen in the real client under Xvfb: builds and releases the screen,
# background included, CYCLES times and checks that the memory stays flat.
#   soak.sh --bin-dir DIR --out DIR [--cycles N] [--max-growth-kib N]
# The client writes OUT/soak.txt (what measured the heap: the C library's count, or under
# AddressSanitizer its allocator's; per round: OGRE textures while shown and after release, the
# latter's KiB, resident KiB, heap KiB, CEGUI windows and images after release). After a warm-up
# of ten rounds the heap may not grow by more than --max-growth-kib (4096), and the numbers of
# OGRE textures, CEGUI windows and CEGUI images must not grow at all; one background alone is
# 1875 KiB. A heap that reads 0 throughout was not measured, and the output says so.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
source "$here/lib.sh"
source "$here/prepare-game-folder.sh"

bin_dir=""
out=""
cycles=200
max_growth=4096
while [ $# -gt 0 ]; do
  case "$1" in
    --bin-dir) bin_dir="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --cycles) cycles="$2"; shift 2 ;;
    --max-growth-kib) max_growth="$2"; shift 2 ;;
    *) fail "unknown option $1 (use --bin-dir DIR --out DIR [--cycles N] [--max-growth-kib N])" ;;
  esac
done
client="$bin_dir/TevranoSampleClient"
[ -x "$client" ] || fail "no client at $client (build the target TevranoSampleClient)"
[ -n "$out" ] || fail "--out DIR is needed"
[ "$cycles" -gt 20 ] || fail "--cycles must be more than 20 (ten are the warm-up)"
command -v Xvfb >/dev/null || fail "no Xvfb: install xvfb (scripts/install-deps.sh)"

rm -rf "$out"
mkdir -p "$out"
game="$out/game"
prepare_game_folder "$root/assets/screen" "$game"

xvfb_pid=""
cleanup() { stop_process "$xvfb_pid"; }
trap cleanup EXIT
start_xvfb "$out" 1024x768x24

status=0
(cd "$game" && run_client "$client" --log-dir "$out/logs" --callback-log "$out/callbacks.log" \
   --soak "$cycles" --soak-report "$out/soak.txt") >"$out/client.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || { cat "$out/client.log" >&2; fail "the client ended with status $status"; }

# Round 10 against the last round.
awk -v warm=10 -v last="$cycles" -v max="$max_growth" '
  /^# heap_kib: / { measure = substr($0, 13) }
  $1 ~ /^[0-9]+$/ && $6 > 0 { measured = 1 }
  $1 == warm { t0 = $3; r0 = $5; h0 = $6; w0 = $7; i0 = $8 }
  $1 == last { s1 = $2; t1 = $3; r1 = $5; h1 = $6; w1 = $7; i1 = $8 }
  END {
    if (t1 == "" || i1 == "") { print "[client] ERROR: the soak report has no whole round " last; exit 1 }
    heap = measured ? sprintf("heap %d -> %d KiB (%s)", h0, h1, measure) : "heap not measured (it reads 0: " measure ")"
    printf "[client] soak of %d rounds: OGRE textures %d while shown, %d -> %d released, CEGUI windows %d -> %d, images %d -> %d, resident %d -> %d KiB, %s (round %d -> %d)\n",
           last, s1, t0, t1, w0, w1, i0, i1, r0, r1, heap, warm, last
    if (s1 <= t1) { print "[client] ERROR: the shown screen had no textures of its own"; exit 1 }
    if (t1 > t0) { print "[client] ERROR: textures of released screens stay in OGRE"; exit 1 }
    if (w1 > w0) { print "[client] ERROR: windows of released screens stay in CEGUI"; exit 1 }
    if (i1 > i0) { print "[client] ERROR: images of released screens stay in CEGUI"; exit 1 }
    if (measured && h1 - h0 > max) { printf "[client] ERROR: the heap grew by %d KiB (more than %d)\n", h1 - h0, max; exit 1 }
  }' "$out/soak.txt"
