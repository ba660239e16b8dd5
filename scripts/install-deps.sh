#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the sample client need.
# Does nothing when they are all present already.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libcegui-mk2-dev libcegui-mk2-data
  libogre-1.12-dev
  libturbojpeg0-dev
  libgtest-dev libgmock-dev
  libbenchmark-dev valgrind
  libsdl2-dev libx11-dev libxtst-dev
  fonts-wqy-microhei libfontconfig-dev
  xvfb xdotool x11-utils x11-xserver-utils
  ibus ibus-libpinyin dbus-x11
  libgl1-mesa-dri
  libpng-dev libspng-dev libdeflate-dev
  libsodium-dev libfreetype-dev
  gettext
  gdb
  clang libclang-rt-14-dev clang-format
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "[setup] installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
echo "[setup] done"
