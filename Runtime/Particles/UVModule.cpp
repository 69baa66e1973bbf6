#include "Runtime/Particles/UVModule.h"

#include <algorithm>
#include <cmath>

void UVModule::CheckConsistency()
{
    animationType = std::clamp(animationType, 0, 1);
    tilesX = std::max(tilesX, 1);
    tilesY = std::max(tilesY, 1);
    // Truncated first; NaN and anything below 1 is one cycle, and the upper
    // bound keeps a whole number a float can still step through.
    cycles = cycles >= 1.0f ? std::trunc(std::min(cycles, 16777216.0f)) : 1.0f;
    rowIndex = std::clamp(rowIndex, 0, tilesY - 1);
    const float scalar = frameOverTime.GetScalar();
    frameOverTime.SetScalar(scalar > 0.0f ? std::min(scalar, 1.0f) : 0.0f);
}
