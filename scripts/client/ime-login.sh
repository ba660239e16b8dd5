#!/usr/bin/env bash
# The sample client with a real input method: ibus and its pinyin engine, on a D-Bus session of
# their own, under an Xvfb of its own. Plays what a player who types with pinyin on does, and
# records what the game told the input method (the ibus bus, seen with dbus-monitor), what the
# input method composed and committed, the screenshots and the login server's answers.
# tests/client/ImeLoginTest.cpp judges the record.
#   ime-login.sh --bin-dir DIR --out DIR
# OUT is emptied first and holds everything the run makes, the input method's settings too (HOME
# points there; its sockets go in a short temporary folder, removed at the end): the player's
# own bus, input method and files are never used.
# The script fails only when it cannot play (ibus, its engine, the client or the server do not
# start, pinyin does not compose what it always composes); what the game did is the test's to judge.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
source "$here/lib.sh"
source "$here/prepare-game-folder.sh"

bin_dir=""
out=""
while [ $# -gt 0 ]; do
  case "$1" in
    --bin-dir) bin_dir="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    *) fail "unknown option $1 (use --bin-dir DIR --out DIR)" ;;
  esac
done
[ -d "$bin_dir" ] || fail "no folder $bin_dir (--bin-dir DIR is needed)"
bin_dir="$(cd "$bin_dir" && pwd)"
client="$bin_dir/TevranoSampleClient"
server="$bin_dir/TevranoLoginServer"
[ -x "$client" ] || fail "no client at $client (build the target TevranoSampleClient)"
[ -x "$server" ] || fail "no login server at $server (build the target TevranoLoginServer)"
[ -n "$out" ] || fail "--out DIR is needed"
for tool in Xvfb xdotool xmodmap dbus-daemon dbus-monitor ibus-daemon ibus; do
  command -v "$tool" >/dev/null || fail "$tool is missing: install the packages of scripts/install-deps.sh (ibus ibus-libpinyin dbus-x11 xvfb xdotool)"
done
# ibus names its address file, and SDL looks for it, by the D-Bus machine id.
[ -s /etc/machine-id ] || [ -s /var/lib/dbus/machine-id ] \
  || fail "no D-Bus machine id (/etc/machine-id, /var/lib/dbus/machine-id), by which SDL finds ibus: make one with dbus-uuidgen --ensure"

# Accounts at the sample server. The Latin one is remembered in the game folder, so its name is
# never typed; its password is typed with pinyin on. The Chinese one is typed with pinyin: the
# keys w a n j i a show 玩家 as the composition, and Space commits that first candidate (a fresh
# pinyin user dictionary, the engine's default settings). tests/client/ImeLoginTest.cpp names
# the same accounts.
readonly latin_account="player" latin_password="mima2024"
readonly chinese_account="玩家" chinese_keys="w a n j i a" chinese_password="860321"

rm -rf "$out"
mkdir -p "$out/home"
out="$(cd "$out" && pwd)"
# Everything below starts with this environment: nothing reads or writes the user's files, bus
# or input method. The marker names the run, so that the clean-up can find what it started.
# ibus and D-Bus make their sockets under the cache and runtime folders, and a socket's name
# holds about 100 bytes: those two live in a short folder of their own, wherever the build is.
sockets="$(mktemp -d "${TMPDIR:-/tmp}/tevrano-ime.XXXXXX")"
mkdir -p "$sockets/cache" "$sockets/runtime"
chmod 700 "$sockets/runtime"
export HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" XDG_CACHE_HOME="$sockets/cache"
export XDG_DATA_HOME="$out/home/.local/share" XDG_RUNTIME_DIR="$sockets/runtime"
export GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 TEVRANO_IME_RUN="$out"
unset DBUS_SESSION_BUS_ADDRESS IBUS_ADDRESS XMODIFIERS GTK_IM_MODULE QT_IM_MODULE SDL_IM_MODULE

server_pid="" xvfb_pid="" client_pid="" bus_pid="" ibus_pid="" monitor_pid=""
# Processes of this run that are still there: the ones started here, and what they started in
# turn (ibus-daemon's helpers leave its process group; D-Bus starts services of its own).
run_processes() {
  local p
  for p in /proc/[0-9]*; do
    [ "${p#/proc/}" != "$$" ] && [ "${p#/proc/}" != "$BASHPID" ] || continue
    grep -qzx "TEVRANO_IME_RUN=$out" "$p/environ" 2>/dev/null && echo "${p#/proc/}"
  done
  return 0
}
cleanup() {
  local status=$? left p
  stop_process "$client_pid"
  stop_process "$server_pid"
  stop_process "$monitor_pid"
  # ibus-daemon ends its engine and its X server helper itself when asked.
  [ -n "$ibus_pid" ] && timeout 5 ibus exit >/dev/null 2>&1 || true
  stop_process "$ibus_pid"
  stop_process "$bus_pid"
  stop_process "$xvfb_pid"
  # ibus's X helper and its portal end when the X server and the bus have gone; on a busy
  # machine that takes a moment. Whatever is still there after five seconds is stopped here.
  wait_until 5 eval '[ -z "$(run_processes)" ]' || true
  left="$(run_processes)"
  for p in $left; do
    echo "[client] still running after the clean-up, stopped now: $p $(tr '\0' ' ' <"/proc/$p/cmdline" 2>/dev/null)" >&2
    stop_process "$p"
  done
  rm -rf "$sockets"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# The X server. No key repeats (-r): a key that reaches the server late would repeat.
start_xvfb "$out" 1920x1200x24 -r

# A session bus of our own: ibus and the game find each other through it and through the
# address file ibus writes under XDG_CONFIG_HOME (SDL reads that file, not IBUS_ADDRESS).
: >"$out/session-bus.address"
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$out/session-bus.address" >"$out/session-bus.log" 2>&1 &
bus_pid=$!
wait_until 10 grep -q . "$out/session-bus.address" || fail "the D-Bus session bus did not start (see $out/session-bus.log)"
export DBUS_SESSION_BUS_ADDRESS="$(head -n 1 "$out/session-bus.address")"

# ibus without its panel (no candidate window to draw on Xvfb) and its emoji helper.
ibus-daemon --panel=disable --emoji-extension=disable --xim >"$out/ibus.log" 2>&1 &
ibus_pid=$!
ibus_up() { kill -0 "$ibus_pid" 2>/dev/null || fail "ibus-daemon ended at start (see $out/ibus.log)"; [[ "$(ibus address 2>/dev/null)" == unix:* ]]; }
wait_until 20 ibus_up || fail "ibus-daemon did not open its bus within 20 s (see $out/ibus.log)"
ibus_address="$(ibus address)"
ibus list-engine --name-only 2>/dev/null | grep -qx libpinyin \
  || fail "ibus has no libpinyin engine: install ibus-libpinyin (scripts/install-deps.sh)"
# The engine starts with its first use; `ibus engine NAME` may time out while it does.
engine_on() { timeout 10 ibus engine libpinyin >/dev/null 2>&1; [ "$(timeout 10 ibus engine 2>/dev/null)" = libpinyin ]; }
wait_until 30 engine_on || fail "ibus could not switch to its pinyin engine within 30 s (see $out/ibus.log)"
say "ibus on $ibus_address with engine $(ibus engine)"

# Only the input contexts' calls and signals, and the probe that shows the monitor is listening.
dbus-monitor --address "$ibus_address" \
  "type='method_call',interface='org.freedesktop.IBus.InputContext'" \
  "type='signal',interface='org.freedesktop.IBus.InputContext'" \
  "type='method_call',interface='org.freedesktop.DBus.Properties'" >"$out/monitor.log" 2>"$out/monitor.err" &
monitor_pid=$!
monitor_listens() { ibus engine >/dev/null 2>&1; grep -q 'interface=org.freedesktop.DBus.Properties' "$out/monitor.log"; }
wait_until 10 monitor_listens || fail "dbus-monitor does not see the ibus bus (see $out/monitor.err)"

# What the game and the input method said to each other, one line per call or signal of an
# input context, numbered by the monitor log's line (so that "since line N" means "after N"):
#   N SetCursorLocation X Y W H   N ProcessKeyEvent   N UpdatePreeditText TEXT   N CommitText TEXT
ime_events() {
  awk '
    function flush() {
      if (member == "SetCursorLocation" && n == 4) print start, member, v[1], v[2], v[3], v[4]
      else if ((member == "UpdatePreeditText" || member == "CommitText") && got) print start, member, text
      else if (member == "ProcessKeyEvent") print start, member
      member = ""
    }
    /^[a-z]/ {
      flush()
      if ($0 ~ /path=\/org\/freedesktop\/IBus\/InputContext_/ && match($0, /member=[A-Za-z]+/)) {
        member = substr($0, RSTART + 7, RLENGTH - 7); start = NR; n = 0; got = 0; text = ""
      }
      next
    }
    member == "" { next }
    $1 == "int32" { v[++n] = $2; next }
    # An IBusText is a struct of its type name, attachments, the text, attributes.
    !got && match($0, /string ".*"$/) {
      s = substr($0, RSTART + 8, RLENGTH - 9)
      if (s !~ /^IBus[A-Za-z]+$/) { text = s; got = 1 }
    }
    END { if (member == "ProcessKeyEvent") flush() }' "$out/monitor.log"
}
mark() { wc -l < "$out/monitor.log"; }
# composed_since MARK [TEXT]: the input method has shown TEXT (any text) as the composition
# since MARK, and the game has told it where since then.
composed_since() {
  ime_events | awk -v mark="$1" -v want="${2:-}" '
    $1 <= mark { next }
    $2 == "UpdatePreeditText" { t = $0; sub(/^[0-9]+ [A-Za-z]+ ?/, "", t); if (want == "" ? t != "" : t == want) seen = 1; next }
    $2 == "SetCursorLocation" && seen { told = 1 }
    END { exit told ? 0 : 1 }'
}
texts_since() {  # texts_since MARK MEMBER: the texts of MEMBER since MARK, one a line
  ime_events | awk -v mark="$1" -v member="$2" '$1 > mark && $2 == member { sub(/^[0-9]+ [A-Za-z]+ ?/, ""); print }'
}
told_since() {  # told_since MARK: the game told the input method where since MARK
  ime_events | awk -v mark="$1" '$1 > mark && $2 == "SetCursorLocation" { told = 1 } END { exit told ? 0 : 1 }'
}
keys_since() { ime_events | awk -v mark="$1" '$1 > mark && $2 == "ProcessKeyEvent"' | wc -l; }
last_cursor() { ime_events | awk '$2 == "SetCursorLocation" { c = $3 " " $4 " " $5 " " $6 } END { print c }'; }

# record KEY VALUE...: one fact for the test, "KEY VALUE..." a line.
record() { echo "$*" >> "$out/observed.txt"; }
# record_cursor [KEY]: the window's size and place on the screen, and where the game last told
# the input method to put its candidates (screen pixels, as ibus gets them).
record_cursor() {
  local X Y WIDTH HEIGHT SCREEN WINDOW cursor
  eval "$(xdotool getwindowgeometry --shell "$window")"
  cursor="$(last_cursor)"
  record "${1:-cursor} ${WIDTH}x${HEIGHT} window $X $Y told ${cursor:-none}"
  say "  at ${WIDTH}x${HEIGHT} (window at $X,$Y) the input method was told ${cursor:-nothing}"
}
# type_keys KEYS...: each key pressed and released, as a player types.
type_keys() { xdotool key --delay 80 "$@"; sleep 0.2; }
# wait_for_answer N: until the server has answered N logins, or ten seconds have passed.
wait_for_answer() { wait_until 10 at_least "$1" "server: " || true; }

# The login server, with both accounts; their passwords go through stdin.
mkdir -p "$out/server"
printf '%s' "$latin_password" | "$server" --accounts "$out/server/accounts" --add-account "$latin_account" >/dev/null \
  || fail "cannot create the account $latin_account"
printf '%s' "$chinese_password" | "$server" --accounts "$out/server/accounts" --add-account "$chinese_account" >/dev/null \
  || fail "cannot create the account $chinese_account"
"$server" --accounts "$out/server/accounts" --port-file "$out/server/port" --answer-delay-ms 300 --max-seconds 600 \
  2>"$out/server.log" &
server_pid=$!
wait_until 10 test -s "$out/server/port" || fail "the login server did not start (see $out/server.log)"
port="$(cat "$out/server/port")"

# The game folder remembers the Latin account's name.
game="$out/game"
prepare_game_folder "$root/assets/screen" "$game"
sed -i -e "s/^csName=.*/csName=$latin_account/" -e 's/^Save=.*/Save=1/' "$game/CLogin.ini"

# The scripted login's helpers: start_client, shot, click_control, press, clear_box, ...
source "$here/scripted-login.sh"
export SDL_IM_MODULE=ibus
start_client
wait_until 10 grep -q 'path=/org/freedesktop/IBus/InputContext_' "$out/monitor.log" \
  || fail "the client never used an ibus input context (see $out/client.log)"
park_mouse
shot ime-start "the screen with pinyin on: the remembered account filled in"

# The password typed with pinyin on, the eight keys a player presses. Caps Lock on and off
# again on the way (the screen warns while it is on).
click_control Password
from="$(mark)"
type_keys m i m a 2 0 2 4
park_mouse
shot ime-password-typed "mima2024 typed into the password box with pinyin on"
press Caps_Lock
shot ime-caps-lock "Caps Lock on while the password box has the focus"
press Caps_Lock
shot ime-caps-lock-off "Caps Lock off again"
record "password-keys-to-ime $(keys_since "$from")"
record "password-commits $(texts_since "$from" CommitText | paste -sd ' ' -)"
press Return
wait_for_answer 1
shot ime-password-login "after Return: the server's answer for $latin_account"
close_message

# The Chinese account composed with pinyin in the account box.
click_control Name
clear_box
park_mouse
shot ime-name-cleared "the account box emptied, pinyin on"
from="$(mark)"
# shellcheck disable=SC2086  # one key a word
type_keys $chinese_keys
wait_until 10 composed_since "$from" "$chinese_account" \
  || fail "pinyin did not compose $chinese_account from the keys $chinese_keys; it showed: $(texts_since "$from" UpdatePreeditText | paste -sd ' ' -)"
park_mouse
shot ime-composing "$chinese_keys typed: $chinese_account composed, not yet committed"
record_cursor
from="$(mark)"
press space
wait_until 10 eval '[ -n "$(texts_since "$from" CommitText)" ]' \
  || fail "Space committed nothing after the composition $chinese_account"
record "commit $(texts_since "$from" CommitText | paste -sd ' ' -)"
park_mouse
shot ime-committed "Space: the first candidate committed into the account box"
click_control Password
clear_box
type_keys $(echo "$chinese_password" | sed 's/./& /g')
press Return
wait_for_answer 2
shot ime-chinese-login "after Return: the server's answer for $chinese_account"
close_message

# The window grows while the account box composes: the screen drops the composition, and so
# must the input method, or the next key would add to a composition the player no longer sees.
# The key a then composes on its own, and ibus asks where the candidates go.
click_control Name
from="$(mark)"
type_keys w a n
wait_until 10 composed_since "$from" \
  || fail "pinyin composed nothing from the keys w a n; it showed: $(texts_since "$from" UpdatePreeditText | paste -sd ' ' -)"
xdotool windowsize --sync "$window" 1280 720
park_mouse
shot ime-size-1280x720 "the window grown to 1280 x 720 while the account box composed"
from="$(mark)"
type_keys a
wait_until 10 composed_since "$from" \
  || fail "pinyin composed nothing from the key a at 1280 x 720; it showed: $(texts_since "$from" UpdatePreeditText | paste -sd ' ' -)"
record_cursor
record "composed-after-resize $(texts_since "$from" UpdatePreeditText | tail -n 1)"
shot ime-composing-1280x720 "the key a at 1280 x 720: its composition in the scaled account box"
# The window moved on the screen while composing: ibus is told the box's new place.
from="$(mark)"
read -r X Y < <(xdotool getwindowgeometry --shell "$window" | awk -F= '$1 == "X" { x = $2 } $1 == "Y" { y = $2 } END { print x, y }')
xdotool windowmove --sync "$window" $((X + 64)) $((Y + 48))
wait_until 10 told_since "$from" || say "  ibus was not told anything after the window moved"
record_cursor cursor-moved
# What the key a composes on its own, for comparison: Escape drops the composition first.
press Escape
from="$(mark)"
type_keys a
wait_until 10 composed_since "$from" \
  || fail "pinyin composed nothing from the key a after Escape; it showed: $(texts_since "$from" UpdatePreeditText | paste -sd ' ' -)"
record "composed-alone $(texts_since "$from" UpdatePreeditText | tail -n 1)"
press Escape

read -r x y < <(placement_centre "$game/CLogin.ini" Exit)
read -r x y < <(to_window 1280 720 "$x" "$y")
click_at "$x" "$y"
quit_with_exit_button
say "record: $out/observed.txt, screenshots: $out/*.png, ibus bus: $out/monitor.log"
