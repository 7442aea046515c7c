#!/usr/bin/env bash
# Prints how often the two autoplayers win, level by level: for each level and each player, RUNS
# runs on each seed, played headless in parallel (JOBS processes at most: the machine is shared).
# Beside the human player's share stands its median time to a win, in seconds of play.
#
#   scripts/play-table.sh [path/to/towerhop]
#   LEVELS="1 2 5" SEEDS="7 8" RUNS=40 JOBS=6 scripts/play-table.sh
set -euo pipefail

export GAME=${1:-build/towerhop}
LEVELS=${LEVELS:-1 2 5 10 20 30 40 50 60 80 100}
SEEDS=${SEEDS:-7 8}
export RUNS=${RUNS:-40}
JOBS=${JOBS:-6}
export OUT
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT

[[ -x $GAME ]] || { echo "play-table: no game at $GAME (build it first)" >&2; exit 2; }

# One series: level, player, seed.
play() {
    "$GAME" --headless --autoplay --player "$2" --level "$1" --seed "$3" --runs "$RUNS" >"$OUT/$1-$2-$3.txt"
}
export -f play

for level in $LEVELS; do
    for player in human perfect; do
        for seed in $SEEDS; do echo "$level $player $seed"; done
    done
done | xargs -P "$JOBS" -n 3 bash -c 'play "$@"' _

# "won/runs share% median": the runs of the files given, and the median seconds of the won ones.
summary() {
    local won runs median
    runs=$(grep -h '^run ' "$@" | wc -l)
    won=$(grep -h '^run .* won$' "$@" | wc -l)
    median=$(grep -h '^run .* won$' "$@" | awk '{ print $7 }' | sort -n |
        awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else if (NR % 2) print v[(NR + 1) / 2];
              else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
    echo "$won/$runs $((runs > 0 ? (100 * won + runs / 2) / runs : 0))% $median"
}

printf '%-5s | %-27s | %s\n' level "human: wins, median win" "perfect: wins"
for level in $LEVELS; do
    read -r hw hp hm <<<"$(summary "$OUT/$level-human-"*.txt)"
    read -r pw pp _ <<<"$(summary "$OUT/$level-perfect-"*.txt)"
    printf '%-5s | %-7s %4s %8s s | %-7s %4s\n' "$level" "$hw" "$hp" "$hm" "$pw" "$pp"
done
# Runs the harness ended because the player climbed nothing for a long while, by series.
stalls=0
for f in "$OUT"/*.txt; do
    n=$(grep -c '^run .* stalled$' "$f" || true)
    if ((n > 0)); then
        IFS=- read -r level player seed <<<"$(basename "$f" .txt)"
        echo "stalled: $n runs at level $level, $player player, seed $seed"
        stalls=$((stalls + n))
    fi
done
echo "stalled runs: $stalls"
