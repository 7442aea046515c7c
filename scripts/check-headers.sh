#!/usr/bin/env bash
# Every header compiles on its own under clang: it includes what it uses, and clangd and
# clang-tidy read it without errors. Called with the source root (default: this script's parent);
# prints each header that fails with clang's messages, and fails when any does.
#
#   scripts/check-headers.sh [root] [clang++]
#
# The browser's headers are checked only when emscripten's headers are at hand.
set -uo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cxx="${2:-${CXX_CLANG:-clang++}}"
cd "$root" || exit 2
if ! command -v "$cxx" > /dev/null; then
  echo "check-headers: $cxx not found" >&2
  exit 2
fi

flags=(-std=c++20 -fsyntax-only -x c++ -Wall -Wextra -Wno-pragma-once-outside-header -I.
  -DGLM_FORCE_XYZW_ONLY -DGLM_ENABLE_EXPERIMENTAL
  -Itests -Itests/platform -DTOWERHOP_SOURCE_ASSETS=\"assets\" -DTOWERHOP_BINARY=\"towerhop\")
# Third-party include folders as system folders, so their own warnings are not ours.
for pkg in bullet sdl2 imgui epoxy openal; do
  for f in $(pkg-config --cflags-only-I "$pkg" 2> /dev/null); do flags+=(-isystem "${f#-I}"); done
done
flags+=(-isystem /usr/include/stb)

headers=$(git ls-files --cached --others --exclude-standard '*.h' 2> /dev/null || find . -name '*.h' -not -path './build*')
if ! echo '#include <emscripten.h>' | "$cxx" "${flags[@]}" - 2> /dev/null; then
  headers=$(echo "$headers" | grep -v '^platform/web/')
fi

failed=0
checked=0
for h in $headers; do
  checked=$((checked + 1))
  if ! out=$("$cxx" "${flags[@]}" "$h" 2>&1) || [ -n "$out" ]; then
    echo "== $h" >&2
    echo "$out" >&2
    failed=$((failed + 1))
  fi
done
if [ "$failed" -gt 0 ]; then
  echo "check-headers: $failed of $checked headers do not compile alone under $cxx" >&2
  exit 1
fi
echo "check-headers: $checked headers compile alone under $cxx"
