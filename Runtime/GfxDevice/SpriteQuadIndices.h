#pragma once
// The index list of a full-rect sprite quad. A sprite batch entry of four
// vertices whose indices point here (this array, not an equal copy) is a
// quad the device writes without reading its indices.
#include <cstdint>

inline constexpr uint16_t kSpriteQuadIndices[6] = {0, 1, 2, 2, 1, 3};
