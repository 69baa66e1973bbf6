#!/usr/bin/env bash
# Builds the shader-text fuzzer with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer in a build tree of its own and runs it.
#   Runtime/Shaders/ZudadoDor/Fuzz/run.sh [seconds]   (default 60)
# Crashing inputs land in Fuzz/crashes/, which the replay test runs.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../../.." && pwd)"
out="${FUZZ_OUT:-$root/build-fuzz-shaders}"
seconds="${1:-60}"
mkdir -p "$out/corpus" "$here/crashes"

flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined"
cmake -S "$root" -B "$out/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER="${FUZZ_CXX:-clang++}" -DCMAKE_C_COMPILER="${FUZZ_CC:-clang}" \
    -DCMAKE_CXX_FLAGS="$flags -fsanitize=fuzzer-no-link" -DCMAKE_C_FLAGS="$flags" >/dev/null
cmake --build "$out/build" -j2 --target RuntimeZudadoDor
libs=$(find "$out/build" -name '*.a' | tr '\n' ' ')
"${FUZZ_CXX:-clang++}" -std=c++20 -O1 -g -I"$root" $flags -fsanitize=fuzzer "$here/ShaderSourceFuzzer.cpp" \
    -Wl,--start-group $libs -Wl,--end-group -lz -lpthread -ldl -lEGL -lGLESv2 -o "$out/shader_fuzzer"
printf 'Shader "a" { SubShader { Pass { Cull Off SetTexture [_T] { Combine Texture * Primary } } } }' >"$out/corpus/pass"
printf 'Shader "a" { Properties { _C ("c", Color) = (1,1,1,1) } Category { Fog { Mode Off } } }' >"$out/corpus/props"

"$out/shader_fuzzer" "$out/corpus" -max_total_time="$seconds" -max_len=4096 -artifact_prefix="$here/crashes/"
