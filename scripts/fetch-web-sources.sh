#!/usr/bin/env bash
# The C++ libraries the web build compiles with emcc, from Debian's own source packages (the same
# versions the desktop build links): Bullet and Dear ImGui. Adds a deb-src entry for the archive the
# machine already uses, once, and unpacks each source package into DIR once.
# usage: fetch-web-sources.sh DIR
set -euo pipefail
dir="$1"
mkdir -p "$dir"
need=()
[ -d "$dir/bullet" ] || need+=(bullet)
[ -d "$dir/imgui" ] || need+=(imgui)
[ ${#need[@]} -eq 0 ] && exit 0

list=/etc/apt/sources.list.d/towerhop-sources.sources
# The release the machine runs, so the sources match the libraries the desktop build links.
release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
if [ -z "$release" ]; then
    echo "fetch-web-sources: /etc/os-release names no VERSION_CODENAME; cannot tell which release's sources to fetch" >&2
    exit 1
fi
if ! grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && ! grep -qs '^deb-src' /etc/apt/sources.list; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "fetch-web-sources: the web build needs Debian's source packages; as root, add a deb-src entry:" >&2
        echo "  sudo bash $0 $dir" >&2
        exit 1
    fi
    # The updates suite only where the machine's own entries have one (a development release has none).
    suites="$release"
    if grep -rqsw -- "$release-updates" /etc/apt/sources.list /etc/apt/sources.list.d/; then
        suites="$release $release-updates"
    fi
    echo "fetch-web-sources: adding a deb-src entry for Debian $suites ($list)"
    cat > "$list" <<SRC
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suites
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
    apt-get update >/dev/null
fi
for pkg in "${need[@]}"; do
    echo "fetch-web-sources: fetching Debian's source package $pkg"
    tmp=$(mktemp -d "$dir/.fetch-XXXXXX")
    (cd "$tmp" && apt-get source --download-only "$pkg" >/dev/null && dpkg-source --no-check -x ./*.dsc src >/dev/null)
    mv "$tmp/src" "$dir/$pkg"
    rm -rf "$tmp"
done
