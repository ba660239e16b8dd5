#!/usr/bin/env bash
# Starts the sample client on OGRE's GL3+ render system under its own Xvfb and checks that it
# refuses it at once, saying why, instead of aborting inside CEGUI's renderer.
#   refused-render-system.sh CLIENT OUT_DIR
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/lib.sh"
client="$1"; out="$2"
mkdir -p "$out"
xvfb_pid=""
trap 'stop_process "$xvfb_pid"' EXIT
start_xvfb "$out" 1024x768x24
status=0
# A sanitized run preloads TEVRANO_CLIENT_PRELOAD into the client alone (lib.sh, run_client).
preload=()
[ -z "${TEVRANO_CLIENT_PRELOAD:-}" ] || preload=(env "LD_PRELOAD=$TEVRANO_CLIENT_PRELOAD${LD_PRELOAD:+ $LD_PRELOAD}")
# A refusal takes a fraction of a second; a client that hangs instead is stopped after 30 s
# (and killed 5 s later if it ignores that), well inside the test's time-out.
(cd "$out" && timeout -k 5 30 "${preload[@]}" "$client" --render-system RenderSystem_GL3Plus --log-dir "$out/logs" \
   --max-seconds 20) >"$out/client.log" 2>&1 || status=$?
cat "$out/client.log"
[ "$status" -ne 124 ] && [ "$status" -ne 137 ] || fail "the client hung on GL3+ and was stopped after 30 s"
grep -q '^==[0-9]*==ERROR: \|^SUMMARY: [A-Za-z]*Sanitizer' "$out/client.log" \
  && fail "a sanitizer reported an error (status $status): see above"
[ "$status" -eq 1 ] || fail "the client ended with status $status on GL3+ (expected 1)"
grep -q 'CEGUI cannot draw with' "$out/client.log" || fail "the client did not say why it refused GL3+"
say "GL3+ refused with its reason"
