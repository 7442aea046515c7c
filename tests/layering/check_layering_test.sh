#!/usr/bin/env bash
# The layering check refuses each backend library and backend header in a game folder, and lets
# the engine model and its vocabulary through.
set -uo pipefail
check="$1/scripts/check-layering.sh"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/tower"
fail=0
expect() {  # expect <refused|allowed> <include line>
    printf '%s\n' "$2" > "$dir/tower/probe.h"
    if bash "$check" "$dir" tower 2>/dev/null; then got=allowed; else got=refused; fi
    if [ "$got" != "$1" ]; then
        echo "FAIL: $2 was $got, expected $1"
        fail=1
    fi
}
expect refused '#include <SDL.h>'
expect refused '#include <SDL2/SDL_events.h>'
expect refused '#include <btBulletDynamicsCommon.h>'
expect refused '#include <epoxy/gl.h>'
expect refused '#include <GL/gl.h>'
expect refused '#include <AL/al.h>'
expect refused '#include <imgui.h>'
expect refused '#include <sqlite3.h>'
expect refused '  #  include "platform/render/gl/gl_renderer.h"'
expect refused '#include "platform/store/sqlite/sqlite_store.h"'
expect refused '#include "platform/app/window_app.h"'
expect allowed '#include "platform/core/world.h"'
expect allowed '#include "platform/render/mesh_renderer.h"'
expect allowed '#include <glm/glm.hpp>'
expect allowed '#include <fmt/format.h>'
expect allowed '// #include is a word in a comment: <SDL.h>'
[ $fail -eq 0 ] && echo "layering check: every case as expected"
exit $fail
