#pragma once
// How constant values reach a Metal constant block: each parameter's data
// type (0 float, 1 int, 2 bool, 3 half, 4 short) picks the stored form.
#include <cstdint>

// IEEE 754 half: exponent rebiased, mantissa truncated (no rounding), too
// small becomes zero, too large infinity, NaN stays NaN.
uint16_t MetalFloatToHalf(float value);

// A program's stored value: floats copied, bools one byte each (0 or 1),
// halves, shorts and (type 1 and any other) ints truncated toward zero.
void StoreShaderConstant(uint8_t* destination, int dataType, const float* values, int count);

// A property write: n of the 4 components; types 1 and 2 as 32-bit ints.
void WriteMetalVectorValue(uint8_t* destination, int dataType, const float values[4], int count);
// 64 bytes of floats, or 32 bytes of halves.
void WriteMetalMatrixValue(uint8_t* destination, bool half, const float values[16]);
