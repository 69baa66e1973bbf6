/*
 * Maps time to 16 bits, then evaluates colours directly or bakes the gradients into tables.
 */
#include "Runtime/Particles/MinMaxGradient.h"

std::uint32_t GradientTime16(float t)
{
    // Negated so that NaN, which fails the comparison, also gives 0.
    if (!(t > 0.0f))
        return 0;
    if (t > 1.0f)
        return 65535;
    // Adding 0.5 rounds to nearest: t = 0.5 gives 32768.
    return std::uint32_t(t * 65535.0f + 0.5f);
}

ColorRGBA32 MinMaxGradient::Evaluate(std::uint32_t time16, std::uint8_t randomByte) const
{
    switch (minMaxState)
    {
    case kMinMaxGradientGradient:
        return maxGradient.Evaluate(time16);
    case kMinMaxGradientRandomBetweenColors:
        return BlendColors32(minColor, maxColor, randomByte);
    case kMinMaxGradientRandomBetweenGradients:
        return BlendColors32(minGradient.Evaluate(time16), maxGradient.Evaluate(time16), randomByte);
    default:
        return maxColor;
    }
}

void MinMaxGradient::BuildLookupTables(OptimizedGradient tables[2]) const
{
    tables[0].Build(maxGradient);
    // In the other modes table 1 is left untouched.
    if (minMaxState == kMinMaxGradientRandomBetweenGradients)
        tables[1].Build(minGradient);
}
