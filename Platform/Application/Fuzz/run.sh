#!/usr/bin/env bash
# Builds the preferences fuzzer with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer outside the normal build, seeds it and runs it.
#   Platform/Application/Fuzz/run.sh [seconds]   (default 60)
# Crashing inputs land in Fuzz/crashes/, which the replay test runs.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
out="${FUZZ_OUT:-$root/build-fuzz-preferences}"
seconds="${1:-60}"
mkdir -p "$out/corpus" "$here/crashes"

compiler="${FUZZ_CXX:-clang++-16}"
if ! command -v "$compiler" >/dev/null; then
    apt-get install -y clang-16 libclang-rt-16-dev
fi

sanitizers=(-fsanitize=address,undefined -fno-sanitize-recover=undefined)
"$compiler" -std=c++20 -O1 -g -I"$root" "${sanitizers[@]}" -fsanitize=fuzzer "$here/PreferencesFuzzer.cpp" \
    "$root/Platform/Application/UserDefaults.cpp" "$root/Platform/Application/ApplicationFolders.cpp" \
    -o "$out/preferences_fuzzer" $(pkg-config --cflags --libs libplist-2.0)

# Seeds: an XML and a binary property list of every kind the store keeps.
cat > "$out/corpus/seed.xml" <<'PLIST'
<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>int</key><integer>-5</integer><key>real</key><real>0.5</real>
<key>flag</key><true/><key>text</key><string>Zoë</string>
<key>list</key><array><string>en</string></array><key>blob</key><data>AAEC</data>
</dict></plist>
PLIST
plistutil -i "$out/corpus/seed.xml" -o "$out/corpus/seed.bin" -f bin 2>/dev/null || true

"$out/preferences_fuzzer" "$out/corpus" -max_total_time="$seconds" -max_len=4096 -artifact_prefix="$here/crashes/"
