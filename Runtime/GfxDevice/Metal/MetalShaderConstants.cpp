/*
 * Converts float values into the stored form a constant block expects and writes them as packed
 * bytes. StoreShaderConstant picks the conversion by data type, and the vector and matrix writers
 * go through it after choosing that type. Nothing checks the destination's size, so callers must
 * provide room for the count.
 */
#include "Runtime/GfxDevice/Metal/MetalShaderConstants.h"

#include <cstring>

namespace
{
template <class T>
void StoreTruncated(uint8_t* destination, const float* values, int count)
{
    for (int i = 0; i < count; ++i)
    {
        // Going through a 32-bit int drops the fraction, so -2.7 becomes -2. A short then keeps
        // the low 16 bits: 70000 is stored as 4464.
        const T value = static_cast<T>(static_cast<int32_t>(values[i]));
        std::memcpy(destination + i * sizeof(T), &value, sizeof(T));
    }
}

void StoreHalves(uint8_t* destination, const float* values, int count)
{
    for (int i = 0; i < count; ++i)
    {
        const uint16_t half = MetalFloatToHalf(values[i]);
        std::memcpy(destination + i * 2, &half, 2);
    }
}
} // namespace

uint16_t MetalFloatToHalf(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    const uint16_t sign = static_cast<uint16_t>((bits >> 16) & 0x8000u);
    const uint32_t exponent = (bits >> 23) & 0xFFu;
    uint32_t mantissa = bits & 0x7FFFFFu;
    if (exponent == 0xFF)
        return sign | 0x7C00u | (mantissa ? 0x200u : 0u);
    // Moves the exponent from bias 127 to bias 15. For 1.0 that is 127 - 127 + 15 = 15, stored as
    // 0x3C00; 65536.0 gives 31, which becomes infinity.
    const int halfExponent = int(exponent) - 127 + 15;
    if (halfExponent >= 31)
        return sign | 0x7C00u;
    if (halfExponent <= 0)
    {
        // Keeps the shift below at 24 or less. Zero also leaves here with its sign kept.
        if (halfExponent < -10)
            return sign;
        // A half subnormal has no implied leading bit, so it is made explicit before the shift.
        // For 2^-15 halfExponent is 0, and 0x800000 >> 14 gives 0x200.
        mantissa |= 0x800000u;
        return static_cast<uint16_t>(sign | (mantissa >> (14 - halfExponent)));
    }
    return static_cast<uint16_t>(sign | (uint32_t(halfExponent) << 10) | (mantissa >> 13));
}

void StoreShaderConstant(uint8_t* destination, int dataType, const float* values, int count)
{
    switch (dataType)
    {
    case 0:
        // Vectors and matrices, most constants, as fixed-size copies.
        if (count == 4)
            std::memcpy(destination, values, sizeof(float) * 4);
        else if (count == 16)
            std::memcpy(destination, values, sizeof(float) * 16);
        else
            std::memcpy(destination, values, sizeof(float) * count);
        break;
    case 2:
        // Any non-zero value counts as true, so 0.5 stores 1 where an int conversion would store
        // 0.
        for (int i = 0; i < count; ++i)
            destination[i] = values[i] != 0.0f ? 1 : 0;
        break;
    case 3:
        StoreHalves(destination, values, count);
        break;
    case 4:
        StoreTruncated<int16_t>(destination, values, count);
        break;
    default:
        StoreTruncated<int32_t>(destination, values, count);
        break;
    }
}

void WriteMetalVectorValue(uint8_t* destination, int dataType, const float values[4], int count)
{
    // Bools are passed on as ints, so each component takes four bytes instead of one.
    StoreShaderConstant(destination, dataType == 2 ? 1 : dataType, values, count);
}

void WriteMetalMatrixValue(uint8_t* destination, bool half, const float values[16])
{
    StoreShaderConstant(destination, half ? 3 : 0, values, 16);
}
