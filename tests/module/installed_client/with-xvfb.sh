#!/usr/bin/env bash
# with-xvfb.sh COMMAND...: runs COMMAND with DISPLAY on an Xvfb of its own (Xvfb picks a free
# display number), stopped afterwards; exits with COMMAND's status, 2 when Xvfb did not start.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/client/lib.sh"
out="$(mktemp -d)"
xvfb=""
trap 'stop_process "$xvfb"; rm -rf "$out"' EXIT
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$out/display" >"$out/log" 2>&1 &
xvfb=$!
if ! wait_until 10 grep -q '[0-9]' "$out/display"; then
  cat "$out/log" >&2
  exit 2
fi
export DISPLAY=":$(tr -d '[:space:]' <"$out/display")"
"$@"
