#!/usr/bin/env bash
# The Debian package: builds with CPack, its metadata validates, lintian reports no error and no
# warning, it depends on runtime libraries only and names the static one it was built with, its
# Installed-Size is what its files take, the game lives in /usr/games alone, and the game unpacked
# from it into a throwaway root runs, tells its version, and opens a window whose class is the one
# the desktop entry names.
# usage: debian_package_test.sh BUILD_DIR
set -euo pipefail
build="$1"
for tool in cpack dpkg-deb dpkg-shlibdeps lintian desktop-file-validate appstreamcli; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
(cd "$build" && cpack -G DEB -B "$tmp/pkg" >/dev/null)
deb=$(ls "$tmp"/pkg/towerhop_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
if grep -q -- '-dev' <<<"$depends"; then echo "FAIL: the package depends on a -dev package"; exit 1; fi
dpkg-deb -x "$deb" "$tmp/root"
desktop-file-validate "$tmp/root/usr/share/applications/net.towerhop.Towerhop.desktop"
appstreamcli validate --no-net "$tmp/root/usr/share/metainfo/net.towerhop.Towerhop.metainfo.xml" >/dev/null
faults=$(lintian "$deb" 2>/dev/null | grep -c '^[EW]:' || true)
if [ "$faults" != "0" ]; then lintian "$deb"; echo "FAIL: lintian reports $faults errors or warnings"; exit 1; fi

built_using=$(dpkg-deb -f "$deb" Built-Using)
grep -q '^imgui (= ' <<<"$built_using" || { echo "FAIL: Built-Using is '$built_using', without Dear ImGui"; exit 1; }
# What dpkg counts: each file's KiB rounded up, one for each directory and link.
files=$(find "$tmp/root" -mindepth 1 -type f -printf '%s\n' | awk '{k += int(($1 + 1023) / 1024)} END {print k}')
others=$(find "$tmp/root" -mindepth 1 ! -type f | wc -l)
size=$(dpkg-deb -f "$deb" Installed-Size)
[ "$size" = $((files + others)) ] || { echo "FAIL: Installed-Size $size, the files take $((files + others)) KiB"; exit 1; }

[ -x "$tmp/root/usr/games/towerhop" ] || { echo "FAIL: no /usr/games/towerhop"; exit 1; }
[ ! -e "$tmp/root/usr/bin" ] || { echo "FAIL: the package installs into /usr/bin"; exit 1; }
grep -qF "Dear ImGui" "$tmp/root/usr/share/doc/towerhop/copyright" ||
    { echo "FAIL: the copyright file does not name Dear ImGui"; exit 1; }
game="$tmp/root/usr/games/towerhop"
out=$(cd / && "$game" --headless --frames 30 --memory-store 2>&1)
grep -Eq '^texts: [1-9][0-9]* static entries in .*/usr/share/towerhop/' <<<"$out" ||
    { echo "$out"; echo "FAIL: the unpacked game did not load its static texts"; exit 1; }
[ "$("$game" --version)" = "towerhop $(dpkg-deb -f "$deb" Version)" ] ||
    { echo "FAIL: --version says '$("$game" --version)', the package $(dpkg-deb -f "$deb" Version)"; exit 1; }
grep -qF "Dear ImGui" <<<"$("$game" --licenses)" || { echo "FAIL: --licenses does not show the notices"; exit 1; }

# The window a dock sees: its class is the desktop entry's StartupWMClass, its title the game's name.
wmclass=$(sed -n 's/^StartupWMClass=//p' "$tmp/root/usr/share/applications/net.towerhop.Towerhop.desktop")
[ -n "$wmclass" ] || { echo "FAIL: the desktop entry names no StartupWMClass"; exit 1; }
if command -v xvfb-run >/dev/null && command -v xdotool >/dev/null; then
    title=$(xvfb-run -a -s '-screen 0 1080x1920x24' bash -c '
        "$1" --memory-store >/dev/null 2>&1 & game=$!
        timeout 20 xdotool search --sync --classname "^$2\$" getwindowname
        kill $game' _ "$game" "$wmclass" || true)
    [ "$title" = "Tower Hop" ] || { echo "FAIL: no window of class '$wmclass' titled Tower Hop (found '$title')"; exit 1; }
fi
echo "debian package: valid, no lintian error or warning, games layout, $size KiB, runs from a throwaway root"
