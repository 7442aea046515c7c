#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang, AddressSanitizer and UndefinedBehaviorSanitizer,
# and runs each for FUZZ_SECONDS (default 10) from its seed corpus. A crash leaves its input in
# build-fuzz/ and fails the run; such an input becomes a test.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-10}"
out=build-fuzz
mkdir -p "$out"
flags=(-std=c++20 -O1 -g -I. -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
declare -A sources=(
  [text_resource]="fuzz/text_resource_fuzz.cpp platform/services/text_files.cpp localisation/text_format.cpp platform/core/log.cpp"
  [stored_time]="fuzz/stored_time_fuzz.cpp platform/services/local_date_time.cpp"
  [replay_record]="fuzz/replay_record_fuzz.cpp launch/replay_record.cpp"
)
for target in text_resource stored_time replay_record; do
  # shellcheck disable=SC2086
  clang++ "${flags[@]}" ${sources[$target]} -lfmt -o "$out/${target}_fuzz"
  mkdir -p "$out/corpus/$target"
  echo "fuzz: $target for ${seconds} s"
  "$out/${target}_fuzz" -max_total_time="$seconds" -print_final_stats=0 -artifact_prefix="$out/$target-" \
    "$out/corpus/$target" "fuzz/corpus/$target" 2>"$out/$target.log" \
    || { tail -40 "$out/$target.log"; echo "fuzz: $target found a failing input (see $out/)"; exit 1; }
  grep -E '^#[0-9]+.*DONE|Done [0-9]+ runs' "$out/$target.log" | tail -1 || true
done
echo "fuzz: passed"
