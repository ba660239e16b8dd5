# Helpers shared by the sample client's scripts (sourced, not run).

say() { echo "[client] $*"; }
fail() { echo "[client] ERROR: $*" >&2; exit 1; }

# wait_until SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds; false on time-out.
wait_until() {
  local tries=$(( $1 * 10 )); shift
  local i
  for (( i = 0; i < tries; i++ )); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# stop_process PID: asks PID to end (TERM), then kills it if it has not ended within 5 s, and
# reaps it when it is a child of this shell: a clean-up never hangs on a stuck process.
stop_process() {
  local pid="$1"
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || true
  wait_until 5 eval "! kill -0 $pid 2>/dev/null" || kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

display_usable() {
  [ -n "${DISPLAY:-}" ] && xdpyinfo -display "$DISPLAY" >/dev/null 2>&1
}

# start_xvfb OUT SCREEN [ARG...]: a private X server (SCREEN as WxHxD, ARGs to Xvfb) on a display
# it picks itself and writes to fd 3, so it never races another X server for a number. Sets
# xvfb_pid and exports DISPLAY once the server answers; its log is OUT/xvfb.log.
start_xvfb() {
  local out="$1" screen="$2"; shift 2
  : >"$out/xvfb.display"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp "$@" 3>"$out/xvfb.display" >"$out/xvfb.log" 2>&1 &
  xvfb_pid=$!
  wait_until 10 grep -q '[0-9]' "$out/xvfb.display" || fail "Xvfb did not start (see $out/xvfb.log)"
  export DISPLAY=":$(tr -dc '0-9' < "$out/xvfb.display")"
  wait_until 10 display_usable || fail "Xvfb does not answer on $DISPLAY (see $out/xvfb.log)"
}

# The "Logon" placement KEY of a CLogin.ini as "x y width height".
placement() {
  local ini="$1" key="$2"
  awk -v key="$key" '
    BEGIN { IGNORECASE = 1 }
    /^[ \t]*\[/ { section = $0; gsub(/^[ \t]*\[|\].*$/, "", section); next }
    tolower(section) == "logon" {
      split($0, kv, "="); k = kv[1]; gsub(/[ \t\r]/, "", k)
      if (tolower(k) == tolower(key)) { v = substr($0, index($0, "=") + 1); gsub(/[ \t\r]/, "", v); gsub(/,/, " ", v); print v; exit }
    }' "$ini"
}

# The centre of a placement as "x y".
placement_centre() {
  local x y w h
  read -r x y w h < <(placement "$1" "$2")
  [ -n "${h:-}" ] || return 1
  echo "$(( x + w / 2 )) $(( y + h / 2 ))"
}

# run_client COMMAND...: runs the client (exec), with TEVRANO_CLIENT_PRELOAD (a blank-separated
# list of libraries, if set) preloaded into it and nothing else. A sanitized test run keeps the
# libraries the client unloads at exit loaded with it, so LeakSanitizer can name what they hold.
run_client() {
  if [ -n "${TEVRANO_CLIENT_PRELOAD:-}" ]; then
    LD_PRELOAD="$TEVRANO_CLIENT_PRELOAD${LD_PRELOAD:+ $LD_PRELOAD}" exec "$@"
  fi
  exec "$@"
}
