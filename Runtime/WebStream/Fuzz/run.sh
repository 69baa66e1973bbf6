#!/usr/bin/env bash
# Builds the container fuzzer with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer outside the normal build, seeds it and runs it.
#   Runtime/WebStream/Fuzz/run.sh [seconds]   (default 60)
# Crashing inputs land in Fuzz/crashes/, which the replay test runs.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
out="${FUZZ_OUT:-$root/build-fuzz-webstream}"
seconds="${1:-60}"
mkdir -p "$out/objects" "$out/corpus" "$here/crashes"

# The engine's log uses std::source_location, which clang supports from 16.
compiler="${FUZZ_CXX:-clang++-16}"
if ! command -v "$compiler" >/dev/null; then
    apt-get install -y clang-16 libclang-rt-16-dev
fi

sanitizers=(-fsanitize=address,undefined -fno-sanitize-recover=undefined)
for source in "$root"/Runtime/WebStream/*.cpp "$root"/Runtime/Base/*.cpp "$root"/Runtime/Core/Memory/*.cpp \
              "$root"/Platform/Crypto/*.cpp "$root"/Platform/TLSF/*.cpp; do
    object="$out/objects/$(basename "$(dirname "$source")")-$(basename "$source" .cpp).o"
    "$compiler" -std=c++20 -O1 -g -I"$root" "${sanitizers[@]}" -fsanitize=fuzzer-no-link -c "$source" -o "$object"
done
# An archive, so that only the objects the readers need are linked.
rm -f "$out/engine.a"
ar rcs "$out/engine.a" "$out"/objects/*.o
"$compiler" -std=c++20 -O1 -g -I"$root" "${sanitizers[@]}" -fsanitize=fuzzer "$here/ContainerFuzzer.cpp" "$out/engine.a" \
    -o "$out/container_fuzzer" -llzma -lnettle -lpthread
"$compiler" -std=c++20 -O1 -I"$root" "$here/MakeSeeds.cpp" "$root/Tools/BundleWriter/BundleWriter.cpp" -o "$out/make_seeds" -llzma
"$out/make_seeds" "$out/corpus"

ASAN_OPTIONS=allocator_may_return_null=1 "$out/container_fuzzer" "$out/corpus" \
    -max_total_time="$seconds" -max_len=300000 -rss_limit_mb=4096 -artifact_prefix="$here/crashes/"
