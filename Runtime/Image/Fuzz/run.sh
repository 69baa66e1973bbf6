#!/usr/bin/env bash
# Builds the texture-decoding fuzzer with clang's libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer outside the normal build and runs it.
#   Runtime/Image/Fuzz/run.sh [seconds]   (default 60)
# Crashing inputs land in Fuzz/crashes/, which the replay test runs.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../../.." && pwd)"
out="${FUZZ_OUT:-$root/build-fuzz-image}"
seconds="${1:-60}"
mkdir -p "$out/objects" "$out/corpus" "$here/crashes"

# The engine's log uses std::source_location, which clang supports from 16.
compiler="${FUZZ_CXX:-clang++-16}"
if ! command -v "$compiler" >/dev/null; then
    apt-get install -y clang-16 libclang-rt-16-dev
fi
sanitizers=(-fsanitize=address,undefined -fno-sanitize-recover=undefined)
for source in "$root"/Runtime/Image/*.cpp; do
    "$compiler" -std=c++20 -O1 -g -I"$root" "${sanitizers[@]}" -fsanitize=fuzzer-no-link -c "$source" \
        -o "$out/objects/$(basename "$source" .cpp).o"
done
rm -f "$out/image.a"
ar rcs "$out/image.a" "$out"/objects/*.o
"$compiler" -std=c++20 -O1 -g -I"$root" "${sanitizers[@]}" -fsanitize=fuzzer "$here/DecodeFuzzer.cpp" "$out/image.a" \
    -o "$out/decode_fuzzer"
# One seed a format: a 16 x 16 image of zero blocks.
for format in $(seq 0 63); do
    printf "$(printf '\\x%02x\\x0f\\x0f\\x01\\x01' "$format")" > "$out/corpus/seed-$format"
done
"$out/decode_fuzzer" "$out/corpus" -max_total_time="$seconds" -max_len=4096 -artifact_prefix="$here/crashes/"
