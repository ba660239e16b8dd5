# Sourced: makes GAME_DIR the folder the game runs in, laid out as the login module expects:
# CLogin.ini, CLogonIni.ini, the imageset picture and Background/login.jpg. Files already
# there are kept, so the remembered account name (section SaveName) survives between runs.
prepare_game_folder() {
  local screen="$1" game="$2"
  mkdir -p "$game/Background"
  local f
  for f in CLogin.ini CLogonIni.ini LogonImages.png Background/login.jpg; do
    [ -f "$screen/$f" ] || fail "missing asset $screen/$f (remake it: cmake --build <build> --target remake-default-screen)"
    [ -f "$game/$f" ] || cp "$screen/$f" "$game/$f"
  done
}
