#!/usr/bin/env bash
# Runs the built sample client against its login server.
#   play.sh --bin-dir DIR [--state DIR] [--out DIR] [--headless] [--fresh]
# DIR of --bin-dir holds TevranoSampleClient and TevranoLoginServer. The game folder is
# STATE/game, the server's account file STATE/server/accounts. With a usable $DISPLAY (and no
# --headless) the window opens for a person; otherwise the script starts its own Xvfb and plays
# a scripted login, writing screenshots and the callback log into OUT. --fresh empties STATE and
# OUT first, so a run never starts from what an earlier one remembered.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
source "$here/lib.sh"
source "$here/prepare-game-folder.sh"

bin_dir=""
state="${XDG_STATE_HOME:-$HOME/.local/state}/TevranoLogin"
out=""
headless=0
fresh=0
while [ $# -gt 0 ]; do
  case "$1" in
    --bin-dir) bin_dir="$2"; shift 2 ;;
    --state) state="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --headless) headless=1; shift ;;
    --fresh) fresh=1; shift ;;
    *) fail "unknown option $1 (use --bin-dir DIR [--state DIR] [--out DIR] [--headless] [--fresh])" ;;
  esac
done
client="$bin_dir/TevranoSampleClient"
server="$bin_dir/TevranoLoginServer"
[ -x "$client" ] || fail "no client at $client (build the target TevranoSampleClient)"
[ -x "$server" ] || fail "no login server at $server (build the target TevranoLoginServer)"
display_usable || headless=1
[ -n "$out" ] || out="$state/last-run"

[ "$fresh" -eq 1 ] && rm -rf "$state" "$out"
game="$state/game"
say "game folder: $game"
prepare_game_folder "$root/assets/screen" "$game"
mkdir -p "$state/server" "$out"

# The demo account gets a fresh generated password each run; only its hash is stored.
demo_account="demo"
silent_account="静默玩家"  # the server never answers it: the screen's own time-out shows
demo_password="$("$server" --accounts "$state/server/accounts" --add-account "$demo_account" --generate-password)" \
  || fail "cannot create the demo account"

server_pid=""
xvfb_pid=""
client_pid=""
cleanup() {
  stop_process "$client_pid"
  stop_process "$server_pid"
  stop_process "$xvfb_pid"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

port_file="$state/server/port"
rm -f "$port_file"
answer_delay=800
[ "$headless" -eq 1 ] && answer_delay=1500  # room for a screenshot of "请稍后" on slow machines
"$server" --accounts "$state/server/accounts" --port-file "$port_file" --answer-delay-ms "$answer_delay" \
  --silent-for "$silent_account" --max-seconds 3600 2>"$out/server.log" &
server_pid=$!
wait_until 10 test -s "$port_file" || fail "the login server did not start (see $out/server.log)"
port="$(cat "$port_file")"
say "login server on 127.0.0.1:$port (log: $out/server.log)"

echo
echo "  Demo account:  $demo_account"
# A person needs the password to log in; the test suite's run (TEVRANO_HIDE_DEMO_PASSWORD=1)
# does not, and its log is no place for it.
if [ -z "${TEVRANO_HIDE_DEMO_PASSWORD:-}" ]; then
  echo "  Password:      $demo_password    (generated for this run; only its hash is stored)"
else
  echo "  Password:      (generated for this run; not printed in test runs)"
fi
echo

if [ "$headless" -eq 0 ]; then
  say "opening the window on $DISPLAY; callbacks are logged to $out/callbacks.log"
  (cd "$game" && "$client" --port "$port" --log-dir "$out/logs" --callback-log "$out/callbacks.log")
  exit 0
fi

command -v Xvfb >/dev/null || fail "no display and no Xvfb: install xvfb (scripts/install-deps.sh) or set DISPLAY"
command -v xdotool >/dev/null || fail "xdotool is missing: install it (scripts/install-deps.sh)"
command -v xmodmap >/dev/null || fail "xmodmap is missing: install x11-xserver-utils (scripts/install-deps.sh)"
# No key repeats (-r): a key press that reaches the server late under load would otherwise be
# held long enough to repeat, and type a character twice.
start_xvfb "$out" 1920x1200x24 -r
say "no display: playing a scripted login on Xvfb $DISPLAY"

source "$here/scripted-login.sh"
scripted_login

# The password was typed into the window; it must not have reached any log.
if grep -rqF --include='*.log' --include='*.txt' -e "$demo_password" "$out"; then
  fail "the demo password appears in a log under $out"
fi
