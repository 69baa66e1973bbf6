/*
 * Every parallel array present is swapped together, so one index keeps describing one particle;
 * count is not checked.
 */
#include "Runtime/Particles/ParticleRenderArrays.h"

#include <utility>

void SwapRenderArrayEntries(ParticleRenderArrays& arrays, size_t i, size_t j)
{
    std::swap(arrays.color[i], arrays.color[j]);
    std::swap(arrays.size[i], arrays.size[j]);
    if (arrays.sheetFrame != nullptr)
        std::swap(arrays.sheetFrame[i], arrays.sheetFrame[j]);
}
