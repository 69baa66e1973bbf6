#!/usr/bin/env bash
# Builds the UTF conversion fuzzer with clang's libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer outside the normal build and runs it.
#   Runtime/Base/Fuzz/run.sh [seconds]   (default 60)
# Crashing inputs land in Fuzz/crashes/, which the replay test runs.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
out="${FUZZ_OUT:-$root/build-fuzz-unicode}"
seconds="${1:-60}"
mkdir -p "$out/corpus" "$here/crashes"

compiler="${FUZZ_CXX:-clang++}"
sanitizers=(-fsanitize=address,undefined -fno-sanitize-recover=undefined)
"$compiler" -std=c++20 -O1 -g -I"$root" "${sanitizers[@]}" -fsanitize=fuzzer \
    "$here/UnicodeFuzzer.cpp" "$root/Runtime/Base/UnicodeConversion.cpp" -o "$out/unicode_fuzzer"
# Seeds: ASCII, every sequence length, a surrogate pair and a lone surrogate.
printf 'plain text' >"$out/corpus/ascii"
printf 'a\xc3\xa9\xe2\x82\xac\xf0\x9f\x98\x80z' >"$out/corpus/lengths"
printf '\x3d\xd8\x00\xde\x00\xd8' >"$out/corpus/surrogates"

"$out/unicode_fuzzer" "$out/corpus" -max_total_time="$seconds" -max_len=4096 -artifact_prefix="$here/crashes/"
