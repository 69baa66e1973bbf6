#pragma once
// A module colour over normalized time: a colour, a gradient, or a random
// blend between two colours or two gradients, evaluated with integer
// arithmetic at a time of 0..65535 and a random byte.
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Gradient.h"
#include "Runtime/Core/Math/OptimizedGradient.h"

#include <cstdint>

enum MinMaxGradientState : std::int16_t
{
    kMinMaxGradientColor = 0,
    kMinMaxGradientGradient = 1,
    kMinMaxGradientRandomBetweenColors = 2,
    kMinMaxGradientRandomBetweenGradients = 3,
};

// 0 for t ≤ 0 and NaN, 65535 above 1, else t × 65535 rounded.
std::uint32_t GradientTime16(float t);

struct MinMaxGradient
{
    GradientNEW maxGradient;
    GradientNEW minGradient;
    ColorRGBA32 minColor{255, 255, 255, 255};
    ColorRGBA32 maxColor{255, 255, 255, 255};
    std::int16_t minMaxState = kMinMaxGradientColor;

    ColorRGBA32 Evaluate(std::uint32_t time16, std::uint8_t randomByte) const;
    // Table 0 from "maxGradient"; in the random-gradients mode also table 1 from "minGradient".
    void BuildLookupTables(OptimizedGradient tables[2]) const;

    static const char* GetTypeString() { return "MinMaxGradient"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

template <class TransferFunction>
void MinMaxGradient::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(maxGradient, "maxGradient");
    transfer.Transfer(minGradient, "minGradient");
    transfer.Transfer(minColor, "minColor");
    transfer.Transfer(maxColor, "maxColor");
    transfer.Transfer(minMaxState, "minMaxState");
    transfer.Align();
}
