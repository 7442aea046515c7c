#!/usr/bin/env bash
# Starts the game: in a window when a display is available, otherwise the autoplayer, headless.
set -euo pipefail
bin="$1"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "play: a display is available: opening the game window"
  exec "$bin"
else
  echo "play: no display: the autoplayer plays headless runs (open a desktop session to play yourself)"
  exec "$bin" --headless --autoplay --runs 3
fi
