#pragma once
// What the constant ring's current block holds for one stage, so that a
// draw whose inputs repeat the last draw's writes none of them again.
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/GfxDevice/Metal/MetalFixedFunctionState.h"

#include <cstdint>

class GpuProgramMetal;
class GpuProgramParameters;

struct MetalStageConstants
{
    const GpuProgramMetal* program = nullptr;
    const GpuProgramParameters* params = nullptr;
    std::uint64_t valueWrites = 0; // the built-in write count the values were read at
    bool valuesValid = false;      // the slot holds the program's values read from the built-ins
    bool matricesValid = false;    // the slot holds the device matrices of the kept inputs
};

// The device state the built-in matrices were last worked out from: the
// device's matrix change count stands for the matrices themselves.
struct MetalBuiltinMatrixInputs
{
    std::uint64_t matrixChanges = ~std::uint64_t(0);
    Vector4f scale;
    std::int32_t normalizationMode = 0;
    std::int32_t unitCount = 0;
};
