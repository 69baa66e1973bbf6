#pragma once
// Fuzz body over tile sets: whatever loads is asked for nearest polygons, a
// path with its straight path, ray casts, a slide and wall segments. The unit
// tests run it on the seeds and on damaged seeds; ./build.sh fuzz runs it
// under libFuzzer.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace navtest
{
void FuzzTileSetInput(const uint8_t* data, size_t size);
// Builder output: one, two and three tiles, with connections and without a
// bounds tree.
std::vector<std::vector<uint8_t>> TileSetFuzzSeeds();
} // namespace navtest
