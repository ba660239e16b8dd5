#!/usr/bin/env bash
# A soak of the login screen in the real client under Xvfb: builds and releases the screen,
# background included, CYCLES times and checks that the memory stays flat.
#   soak.sh --bin-dir DIR --out DIR [--cycles N] [--max-growth-kib N]
# The client writes OUT/soak.txt (per round: OGRE textures while shown and after release, the
# latter's KiB, resident KiB, heap KiB). After a
# warm-up of ten rounds the heap may not grow by more than --max-growth-kib (4096) and the
# number of OGRE textures must not grow at all; one background alone is 1875 KiB.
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
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$out/xvfb.display" >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_until 10 grep -q '[0-9]' "$out/xvfb.display" || fail "Xvfb did not start (see $out/xvfb.log)"
export DISPLAY=":$(tr -dc '0-9' < "$out/xvfb.display")"
wait_until 10 display_usable || fail "Xvfb does not answer on $DISPLAY (see $out/xvfb.log)"

status=0
(cd "$game" && run_client "$client" --log-dir "$out/logs" --callback-log "$out/callbacks.log" \
   --soak "$cycles" --soak-report "$out/soak.txt") >"$out/client.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || { cat "$out/client.log" >&2; fail "the client ended with status $status"; }

# Round 10 against the last round.
awk -v warm=10 -v last="$cycles" -v max="$max_growth" '
  $1 == warm { t0 = $3; r0 = $5; h0 = $6 }
  $1 == last { s1 = $2; t1 = $3; r1 = $5; h1 = $6 }
  END {
    if (t1 == "") { print "[client] ERROR: the soak report has no round " last; exit 1 }
    printf "[client] soak of %d rounds: OGRE textures %d while shown, %d -> %d released, resident %d -> %d KiB, heap %d -> %d KiB (round %d -> %d)\n",
           last, s1, t0, t1, r0, r1, h0, h1, warm, last
    if (s1 <= t1) { print "[client] ERROR: the shown screen had no textures of its own"; exit 1 }
    if (t1 > t0) { print "[client] ERROR: textures of released screens stay in OGRE"; exit 1 }
    if (h1 - h0 > max) { printf "[client] ERROR: the heap grew by %d KiB (more than %d)\n", h1 - h0, max; exit 1 }
  }' "$out/soak.txt"
