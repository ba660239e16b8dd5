#!/usr/bin/env bash
# The sample game client on a fresh machine: installs what is missing, builds the client, its
# login server and the login module, prepares the game folder, starts the server on loopback
# with a demo account (its generated password is printed once) and starts the client.
# With a display the window opens for you; without one (CI, a server) the client runs on its
# own Xvfb and plays a scripted login, leaving screenshots and a callback log.
#   bash scripts/run-client.sh [--headless] [--out DIR] [--state DIR]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TEVRANO_BUILD_DIR:-$root/build}"

tag=client
source "$root/scripts/configure-build.sh"

echo "[client] building the client, its login server and the login module"
cmake --build "$build" --parallel "$(nproc)" --target TevranoSampleClient TevranoLoginServer >"$build.client-build.log" 2>&1 \
  || { tail -n 60 "$build.client-build.log"; echo "[client] ERROR: the build failed (full log: $build.client-build.log)"; exit 1; }

exec bash "$root/scripts/client/play.sh" --bin-dir "$build/client" "$@"
