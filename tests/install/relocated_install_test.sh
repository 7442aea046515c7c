#!/usr/bin/env bash
# An installed game runs from wherever its prefix is moved: install into a temporary prefix, move
# the prefix, run the moved executable headless and find the static texts loaded.
# usage: relocated_install_test.sh BUILD_DIR
set -euo pipefail
build="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/first" >/dev/null
mv "$tmp/first" "$tmp/moved"
for f in bin/towerhop share/towerhop/static_texts.txt share/applications/net.towerhop.Towerhop.desktop \
         share/metainfo/net.towerhop.Towerhop.metainfo.xml share/man/man6/towerhop.6.gz \
         share/icons/hicolor/48x48/apps/net.towerhop.Towerhop.png share/icons/hicolor/256x256/apps/net.towerhop.Towerhop.png; do
    [ -e "$tmp/moved/$f" ] || { echo "FAIL: $f is not installed"; exit 1; }
done
out=$(cd / && "$tmp/moved/bin/towerhop" --headless --frames 30 --memory-store 2>&1)
echo "$out"
grep -Eq '^texts: [1-9][0-9]* static entries in .*/moved/share/towerhop/' <<<"$out" ||
    { echo "FAIL: the moved executable did not load its static texts"; exit 1; }
grep -q '^headless: 30 frames' <<<"$out" || { echo "FAIL: no summary line"; exit 1; }
echo "relocated install: texts loaded, summary printed"
