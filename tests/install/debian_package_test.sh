#!/usr/bin/env bash
# The Debian package: builds with CPack, its metadata validates, lintian reports no error, it
# depends on runtime libraries only, and the game unpacked from it into a throwaway root runs.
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
errors=$(lintian "$deb" 2>/dev/null | grep -c '^E:' || true)
if [ "$errors" != "0" ]; then lintian "$deb"; echo "FAIL: lintian reports $errors errors"; exit 1; fi
out=$(cd / && "$tmp/root/usr/games/towerhop" --headless --frames 30 --memory-store 2>&1)
grep -Eq '^texts: [1-9][0-9]* static entries in .*/usr/(bin|games)/../share/towerhop/|^texts: [1-9][0-9]* static entries in .*/usr/share/towerhop/' <<<"$out" ||
    { echo "$out"; echo "FAIL: the unpacked game did not load its static texts"; exit 1; }
echo "debian package: valid, no lintian error, runs from a throwaway root"
