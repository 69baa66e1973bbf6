#pragma once
// One 16-byte entry of a material property block: the block's values hold
// arraySize x rows x columns floats for it at `offset`.
#include <cstdint>

struct MaterialPropertyRecord
{
    int32_t name = -1; // FastPropertyName value
    uint8_t rows = 1;
    uint8_t columns = 1;
    uint8_t textureDimension = 0; // 0 for plain values
    uint8_t padding = 0;
    int32_t arraySize = 1;
    int32_t offset = 0;
};
static_assert(sizeof(MaterialPropertyRecord) == 16);
