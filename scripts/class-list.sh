#!/usr/bin/env bash
# The classes and structs the game's and the engine's headers declare at file level, one per line
# as "name<TAB>file", for docs/map.md. With --check MAP, prints the ones MAP does not name (as
# `name`) and fails when there are any, so the map can be brought up to date after a change.
#
#   scripts/class-list.sh [--check docs/map.md]
set -euo pipefail
cd "$(dirname "$0")/.."
list() {
  git ls-files --cached --others --exclude-standard '*.h' | grep -vE '^(tests|bench)/' |
    xargs grep -HE '^(class|struct|template <[^>]*> *class) [^ ;]+( final)? *(:|\{|$)' |
    sed -E 's/^([^:]+):(template <[^>]*> *)?(class|struct) ([^ ;:{]+).*/\4\t\1/' | sort -t$'\t' -k2,2 -s
}
if [ "${1:-}" = "--check" ]; then
  map="$2"
  missing=0
  while IFS=$'\t' read -r name file; do
    if ! grep -qF "\`$name\`" "$map"; then
      echo "$map does not name $name ($file)"
      missing=1
    fi
  done < <(list)
  exit $missing
fi
list
