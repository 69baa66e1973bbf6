#!/usr/bin/env bash
# Builds the settings fuzzer with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer outside the normal build, seeds it and runs it.
#   Runtime/Settings/Fuzz/run.sh [seconds]   (default 60)
# Crashing inputs land in Fuzz/crashes/, which the replay test runs.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
out="${FUZZ_OUT:-$root/build-fuzz-settings}"
seconds="${1:-60}"
mkdir -p "$out/objects" "$out/corpus" "$here/crashes"

# The engine's log uses std::source_location, which clang supports from 16.
compiler="${FUZZ_CXX:-clang++-16}"
if ! command -v "$compiler" >/dev/null; then
    apt-get install -y clang-16 libclang-rt-16-dev
fi

sanitizers=(-fsanitize=address,undefined -fno-sanitize-recover=undefined)
sources=("$root"/Runtime/Base/*.cpp "$root"/Platform/Application/*.cpp "$root"/Platform/TLSF/*.cpp
         "$root"/Runtime/Core/Memory/*.cpp "$root"/Runtime/Core/Objects/*.cpp "$root"/Runtime/Core/Objects/Testing/*.cpp
         "$root"/Runtime/Core/Serialize/*.cpp "$root"/Runtime/Core/Math/*.cpp
         "$root"/Runtime/Settings/BuildSettings.cpp "$root"/Runtime/Settings/PlayerSettings.cpp
         "$root"/Runtime/Settings/QualitySettings.cpp "$root"/Runtime/Settings/ResourceManager.cpp
         "$root"/Runtime/Settings/SettingsServices.cpp "$root"/Runtime/Settings/SettingsClasses.cpp)
for source in "${sources[@]}"; do
    name="$(echo "${source#"$root"/}" | tr '/' '-')"
    object="$out/objects/${name%.cpp}.o"
    if [ ! -f "$object" ] || [ "$source" -nt "$object" ]; then
        "$compiler" -std=c++20 -O1 -g -I"$root" "${sanitizers[@]}" -fsanitize=fuzzer-no-link -c "$source" -o "$object"
    fi
done
rm -f "$out/engine.a"
ar rcs "$out/engine.a" "$out"/objects/*.o
libs=(-luuid -lplist-2.0 -lpthread)
"$compiler" -std=c++20 -O1 -g -I"$root" "${sanitizers[@]}" -fsanitize=fuzzer "$here/SettingsFuzzer.cpp" "$out/engine.a" \
    -o "$out/settings_fuzzer" "${libs[@]}"
"$compiler" -std=c++20 -O1 -g -I"$root" "${sanitizers[@]}" "$here/MakeSeeds.cpp" "$out/engine.a" -o "$out/make_seeds" "${libs[@]}"
"$out/make_seeds" "$out/corpus"

ASAN_OPTIONS=allocator_may_return_null=1 "$out/settings_fuzzer" "$out/corpus" \
    -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=4096 -artifact_prefix="$here/crashes/"
