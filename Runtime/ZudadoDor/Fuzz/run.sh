#!/usr/bin/env bash
# Builds the front end's tests with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer in a build tree of their own and runs the fuzz
# replay: saved inputs in Fuzz/crashes/ and ZUDADODOR_FUZZ_ROUNDS random
# mutations of a real shader plus random byte strings.
#   Runtime/ZudadoDor/Fuzz/run.sh [rounds]   (default 200000)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../../.." && pwd)"
out="${FUZZ_OUT:-$root/build-fuzz-shaders}"
flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$root" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRUVOV_BENCHMARKS=OFF \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_C_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
cmake --build "$out" -j"${FUZZ_JOBS:-2}" --target RuntimeZudadoDor_tests
ZUDADODOR_FUZZ_ROUNDS="${1:-200000}" "$out/Runtime/ZudadoDor/RuntimeZudadoDor_tests" \
    --gtest_filter='ZudadoDorFuzzReplay.*'
