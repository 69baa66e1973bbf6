#pragma once
// Where a GPU program reads the per-draw built-ins that the device computes
// itself: the 15 state matrices and "ruvov_Scale". Index -1: not used.
#include "Runtime/Shaders/BuiltinShaderParamNames.h"

#include <cstdint>

struct BuiltinShaderParamIndices
{
    struct MatrixEntry
    {
        int index = -1;
        int16_t rows = 0;
        int16_t columns = 0;
        int constantBuffer = -1;
    };
    struct ScaleEntry
    {
        int index = -1;
        int16_t dimension = 0;
        int constantBuffer = -1;
    };

    MatrixEntry matrices[kShaderStateMatrixBuiltinCount];
    ScaleEntry scale;
};
