#!/usr/bin/env bash
# The game's folders see the engine model only: no backend of platform/ and no library a backend
# wraps. Called by the build with the source root and the game's folders; prints each offending
# include with its file and line, and fails.
set -euo pipefail
root="$1"
shift
cd "$root"
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]('
pattern+='SDL|SDL2/|bt[A-Z]|bullet/|Bullet|epoxy/|GL/|GLES|AL/|al\.h|alc\.h|imgui|sqlite3|stb/|nlohmann/|emscripten'
pattern+='|platform/app/|platform/web/|platform/[a-z]+/(bullet|gl|openal|imgui|sqlite)/)'
found=$(grep -rnE "$pattern" --include='*.cpp' --include='*.h' "$@" || true)
if [ -n "$found" ]; then
  echo "layering: game code includes an engine backend or its library (use platform_core's interfaces):" >&2
  echo "$found" >&2
  exit 1
fi
