#pragma once
// IEEE 754 binary16 conversions. Half to float is exact (one table load);
// float to half rounds the dropped mantissa bits half up, sends values too
// large to infinity and values below the smallest subnormal to +0.
#include <cstdint>

float HalfToFloat(uint16_t half);
uint16_t FloatToHalf(float value);
