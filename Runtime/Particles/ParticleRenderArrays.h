#pragma once
// The per-draw colours, sizes and texture-sheet frames of a particle range,
// filled by the system for its renderer. The sheet frames are absent unless
// a texture-sheet module filled them.
#include "Runtime/Core/Math/ColorRGBA32.h"

#include <cstddef>

struct ParticleRenderArrays
{
    ColorRGBA32* color = nullptr;
    float* size = nullptr;
    float* sheetFrame = nullptr; // position in the sheet, [0, 1)
    size_t count = 0;
};

// Exchanges the colour, the size and, when present, the sheet frame of two particles.
void SwapRenderArrayEntries(ParticleRenderArrays& arrays, size_t i, size_t j);
