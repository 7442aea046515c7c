#!/usr/bin/env bash
# One screenshot of the game in its own window, for the metainfo: a fresh player's settings kept in
# memory, at the size of a phone's half-resolution screen, under a virtual display when there is none.
# usage: screenshot.sh GAME FILE FLAGS...
set -euo pipefail
game="$1" file="$2"
shift 2
run=(env LC_ALL= LC_MESSAGES= LANG=en_US.UTF-8 "$game" --memory-store --size 540x960 --seed 3 "$@" --screenshot "$file")
if [ -z "${DISPLAY:-}" ]; then
    command -v xvfb-run >/dev/null || { echo "screenshot: no display and no xvfb-run" >&2; exit 1; }
    xvfb-run -a -s '-screen 0 1080x1920x24' "${run[@]}" >/dev/null
else
    "${run[@]}" >/dev/null
fi
[ -s "$file" ] || { echo "screenshot: the game wrote no $file" >&2; exit 1; }
