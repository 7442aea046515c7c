#!/usr/bin/env bash
# An installed game runs from wherever its prefix is moved: install into a temporary prefix, move
# the prefix, run the moved executable headless and find the static texts loaded. The install is
# laid out as Debian lays out games (the executable in games/, nothing in bin/), carries the
# third-party notices, and the moved game shows them and its version.
# usage: relocated_install_test.sh BUILD_DIR
set -euo pipefail
build="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/first" >/dev/null
mv "$tmp/first" "$tmp/moved"
for f in games/towerhop share/towerhop/static_texts.txt share/towerhop/THIRD-PARTY \
         share/doc/towerhop/THIRD-PARTY share/doc/towerhop/copyright \
         share/applications/net.towerhop.Towerhop.desktop \
         share/metainfo/net.towerhop.Towerhop.metainfo.xml share/man/man6/towerhop.6.gz \
         share/icons/hicolor/48x48/apps/net.towerhop.Towerhop.png share/icons/hicolor/256x256/apps/net.towerhop.Towerhop.png; do
    [ -e "$tmp/moved/$f" ] || { echo "FAIL: $f is not installed"; exit 1; }
done
[ ! -e "$tmp/moved/bin" ] || { echo "FAIL: something is installed in bin/: $(ls "$tmp/moved/bin")"; exit 1; }
game="$tmp/moved/games/towerhop"
out=$(cd / && "$game" --headless --frames 30 --memory-store 2>&1)
echo "$out"
grep -Eq '^texts: [1-9][0-9]* static entries in .*/moved/(games/\.\./)?share/towerhop/' <<<"$out" ||
    { echo "FAIL: the moved executable did not load its static texts"; exit 1; }
grep -q '^headless: 30 frames' <<<"$out" || { echo "FAIL: no summary line"; exit 1; }

version=$("$game" --version)
[[ "$version" =~ ^towerhop\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "FAIL: --version says '$version'"; exit 1; }
notices=$("$game" --licenses)
for work in "Bullet Physics" "Dear ImGui" "SQLite" "SDL 2" "OpenAL Soft" "WenQuanYi" "GLM" "{fmt}" "stb"; do
    grep -qF "$work" <<<"$notices" || { echo "FAIL: --licenses does not name $work"; exit 1; }
done
echo "relocated install: games layout, texts loaded, summary printed, $version, notices shown"
