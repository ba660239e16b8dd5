# Sourced by play.sh: plays a login on the real client window with real X events (xdotool)
# and takes a screenshot at each step. Uses: client, game, out, port, demo_account,
# demo_password, silent_account.

# The toolkit's message box shows its OK button in the middle of its panel.
readonly OK_BUTTON_X=400 OK_BUTTON_Y=351

shot_number=0

# start_client [GAME_FOLDER [CLIENT_OPTION...]]: the client in the game folder (default: $game).
start_client() {
  local folder="${1:-$game}"
  [ $# -gt 0 ] && shift
  (cd "$folder" && run_client "$client" --port "$port" --log-dir "$out/logs" --callback-log "$out/callbacks.log" \
     --screenshot-request "$out/.screenshot-request" --max-seconds 240 "$@") >>"$out/client.log" 2>&1 &
  client_pid=$!
  window="$(timeout 30 xdotool search --sync --name "TevranoLogin sample client" | head -n 1)" \
    || fail "the client window did not appear (see $out/client.log and $out/logs/ogre.log)"
  xdotool windowfocus --sync "$window" 2>/dev/null || true
}

client_alive() { kill -0 "$client_pid" 2>/dev/null; }

# shot NAME "what it shows": asks the running client for a screenshot and waits for it.
shot() {
  shot_number=$(( shot_number + 1 ))
  local file
  file="$out/$(printf '%02d' "$shot_number")-$1.png"
  rm -f "$file"
  # Written aside and renamed: the client polls the request file every frame and takes whatever
  # it finds, so it must never see the file created but still empty.
  printf '%s\n' "$file" > "$out/.screenshot-request.new"
  mv -f "$out/.screenshot-request.new" "$out/.screenshot-request"
  wait_until 20 test -s "$file" || fail "no screenshot $file (client alive: $(client_alive && echo yes || echo no))"
  printf '%s\t%s\n' "$(basename "$file")" "$2" >> "$out/steps.txt"
  say "  $(basename "$file"): $2"
}

click_at() {
  xdotool mousemove --window "$window" "$1" "$2"
  sleep 0.1
  xdotool click 1
  sleep 0.2
}

click_control() {
  local x y
  read -r x y < <(placement_centre "$game/CLogin.ini" "$1") || fail "no placement $1 in $game/CLogin.ini"
  click_at "$x" "$y"
}

press() { xdotool key --delay 60 "$@"; sleep 0.2; }

# For a character that is not in the key map, xdotool binds a spare key code for one key press
# and unbinds it right after; a client that translates the press after that (a loaded machine
# is enough) finds no character there and loses it. So every such character gets a spare key
# code of its own first, kept for the rest of the run (the Xvfb is ours), and xdotool then finds
# it in the key map like any other key.
declare -A bound_characters=()
bind_characters() {
  local code spare candidate
  local -a codes spares
  # The text's code points, as hexadecimal, without a locale of its own.
  mapfile -t codes < <(printf '%s' "$1" | iconv -f UTF-8 -t UTF-32BE | od -An -v -tx1 | tr -d ' \n' | fold -w 8)
  for code in "${codes[@]}"; do
    code="$(printf '%X' "$(( 16#$code ))")"
    (( 16#$code > 16#7E )) || continue
    [ -n "${bound_characters[$code]:-}" ] && continue
    # The highest key code with nothing on it that no earlier character took.
    mapfile -t spares < <(xmodmap -pke | awk 'NF == 3 && $1 == "keycode" { print $2 }' | sort -rn)
    spare=""
    for candidate in "${spares[@]}"; do
      [ -z "${bound_characters[k$candidate]:-}" ] && { spare="$candidate"; break; }
    done
    [ -n "$spare" ] || fail "no spare key code left for U+$code"
    xmodmap -e "keycode $spare = U$code U$code" || fail "cannot bind U+$code to key code $spare"
    bound_characters[$code]="$spare"
    bound_characters[k$spare]="$code"
  done
}

type_text() {
  bind_characters "$1"
  xdotool type --delay 40 "$1"
  sleep 0.2
}
# Secrets go through stdin, so they never stand in a command line.
type_secret() { printf '%s' "$1" | xdotool type --delay 40 --file -; sleep 0.2; }
clear_box() { press End; xdotool key --delay 15 --repeat 40 BackSpace; sleep 0.2; }

log_count() { grep -c "$1" "$out/callbacks.log" 2>/dev/null || true; }
at_least() { [ "$(log_count "$2")" -ge "$1" ]; }
# wait_for_log SECONDS PATTERN [N]: until the callback log has said PATTERN N times (default 1).
wait_for_log() {
  wait_until "$1" at_least "${3:-1}" "$2" \
    || fail "the callback log never said \"$2\"; its last lines: $(tail -n 4 "$out/callbacks.log" 2>/dev/null | tr '\n' '|')"
}

# After a click on Exit: the client ends by itself, cleanly.
quit_with_exit_button() {
  wait_until 10 bash -c "! kill -0 $client_pid 2>/dev/null" || fail "the client did not quit on the Exit button"
  local status=0
  wait "$client_pid" || status=$?
  client_pid=""
  [ "$status" -eq 0 ] || fail "the client ended with status $status (see $out/client.log)"
}

# The mouse cursor out of the way, in the corner, before a picture of the screen at rest.
park_mouse() { xdotool mousemove --window "$window" 790 590; sleep 0.2; }

close_message() { click_at "$OK_BUTTON_X" "$OK_BUTTON_Y"; }

# to_window W H X Y: where the design point X,Y (800 x 600) is drawn in a W x H window: the
# design scaled uniformly by the smaller of W/800 and H/600, centred.
to_window() {
  awk -v w="$1" -v h="$2" -v x="$3" -v y="$4" \
    'BEGIN { s = w / 800; if (h / 600 < s) s = h / 600; printf "%d %d\n", (w - 800 * s) / 2 + x * s, (h - 600 * s) / 2 + y * s }'
}

# The window at each size: a screenshot at rest, then a click where the Enter button is drawn
# (the remembered name is filled in, the password empty: 请输入密码), then OK where it is drawn.
shot_window_sizes() {
  local size w h x y
  # The whole window on the 1920 x 1200 screen at every size: the pointer reaches each corner.
  xdotool windowmove --sync "$window" 0 0
  for size in 1280x720 1920x1080 1280x1024 1000x500 800x600; do
    w="${size%x*}"; h="${size#*x}"
    xdotool windowsize --sync "$window" "$w" "$h"
    sleep 0.5
    xdotool mousemove --window "$window" $(( w - 10 )) $(( h - 10 )); sleep 0.2
    shot "size-$size" "the screen in a $w x $h window"
    read -r x y < <(placement_centre "$game/CLogin.ini" Enter)
    read -r x y < <(to_window "$w" "$h" "$x" "$y")
    click_at "$x" "$y"
    shot "size-$size-enter" "$w x $h: a click where Enter is drawn (请输入密码)"
    read -r x y < <(to_window "$w" "$h" "$OK_BUTTON_X" "$OK_BUTTON_Y")
    click_at "$x" "$y"
  done
}

# The game's own scene behind the screen (the client's --game-scene): at each window size two
# screenshots, a moment apart, the scene in another colour in each (the callback log names it).
shot_game_scene() {
  local label="$1" sizes="$2" size w h
  xdotool windowmove --sync "$window" 0 0
  for size in $sizes; do
    w="${size%x*}"; h="${size#*x}"
    xdotool windowsize --sync "$window" "$w" "$h"
    sleep 0.5
    xdotool mousemove --window "$window" $(( w - 10 )) $(( h - 10 )); sleep 0.2
    shot "$label-$size-a" "$w x $h over the game's moving scene"
    sleep 0.7
    shot "$label-$size-b" "$w x $h over the game's moving scene, a moment later"
  done
}

# The same screen with a translucent backdrop ([Backdrop] Opacity in CLogin.ini): the scene
# shows beside the design area.
translucent_game_folder() {
  local folder="$game-translucent"
  rm -rf "$folder"
  cp -r "$game" "$folder"
  printf '\r\n[Backdrop]\r\nOpacity=0.5\r\n' >> "$folder/CLogin.ini"
  echo "$folder"
}

quit_with_exit_in() {
  local w="$1" h="$2" x y
  read -r x y < <(placement_centre "$game/CLogin.ini" Exit)
  read -r x y < <(to_window "$w" "$h" "$x" "$y")
  click_at "$x" "$y"
  quit_with_exit_button
}

scripted_login() {
  rm -f "$out"/[0-9]*.png "$out/steps.txt" "$out/callbacks.log" "$out/client.log"
  start_client
  sleep 1
  park_mouse
  shot start "the login screen as it opens"

  # Tick remember-name first (clicking it takes the focus from the boxes), unless an earlier run
  # left it ticked; a remembered name is already in the box, so clear it before typing.
  grep -qiE '^[[:space:]]*Save[[:space:]]*=[[:space:]]*1' "$game/CLogin.ini" || click_control SaveName
  click_control Name
  clear_box
  type_text "$demo_account"
  shot account-typed "remember-name ticked, account typed"

  press Tab
  type_secret "$demo_password"
  shot password-typed "password typed: shown masked"

  press Return
  sleep 0.3
  shot please-wait "submitted: 请稍后 while the server thinks"
  wait_for_log 10 "server: accepted"
  sleep 0.3
  shot logged-in "the server accepted: 登录成功"
  close_message

  click_control Password
  clear_box
  press Return
  shot empty-password "empty password: 请输入密码"
  close_message

  click_control Password
  type_text "not-the-password"
  press Return
  wait_for_log 10 "server: refused"
  sleep 0.3
  shot wrong-password "wrong password: 账号或密码错误"
  close_message

  click_control Name
  clear_box
  type_text "$silent_account"  # Chinese, through the text input a Chinese input method uses too
  park_mouse
  shot chinese-account "a Chinese account name typed"
  click_control Password
  press Return
  wait_for_log 20 "no answer within ten seconds"
  sleep 0.5
  shot timed-out "no answer from the server: 连接超时 after ten seconds"
  close_message

  click_control Login
  shot register "the register button: 注册功能暂未开放"
  close_message

  # Log in once more, so the remembered name is the demo account's.
  click_control Name
  clear_box
  type_text "$demo_account"
  click_control Password
  clear_box
  type_secret "$demo_password"
  press Return
  wait_for_log 10 "server: accepted" 2
  sleep 0.3
  close_message

  click_control Exit
  quit_with_exit_button

  start_client
  sleep 1
  park_mouse
  shot restarted "started again: the remembered account name is filled in"
  shot_window_sizes
  click_control Exit
  quit_with_exit_button

  start_client "$game" --game-scene
  sleep 1
  shot_game_scene scene "600x1000 1700x400 1920x1080"
  quit_with_exit_in 1920 1080
  start_client "$(translucent_game_folder)" --game-scene
  sleep 1
  shot_game_scene translucent "1700x400"
  quit_with_exit_in 1700 400

  say "screenshots: $out/*.png (steps.txt says what each shows)"
  say "callback log: $out/callbacks.log"
}
