#!/usr/bin/env bash
# The one list of Debian packages this game builds, runs and tests with.
# Installs only what is missing; runs `apt-get update` at most once.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config make clang-format
  libbullet-dev
  libsdl2-dev libx11-dev
  libepoxy-dev libgl1-mesa-dri
  libimgui-dev
  libopenal-dev
  libsqlite3-dev
  libglm-dev
  libfmt-dev
  nlohmann-json3-dev
  libstb-dev
  fonts-wqy-microhei
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  clang
  xdotool imagemagick
  dpkg-dev lintian desktop-file-utils appstream
  emscripten chromium python3-websocket python3-pil python3-fonttools
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: missing packages: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    SUDO=sudo
  else
    echo "install-deps: not root. Run this, then try again:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
else
  SUDO=
fi

export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
