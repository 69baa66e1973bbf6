#pragma once
// One entry of a controller's clip table: the clip's muscle constant and
// where its curves land among the animated values. The curve binding fills
// the entries; blend trees read the clip's time range through them.
#include "Runtime/Animation/dozivar/animation/ClipMuscleConstant.h"

#include <cstdint>

namespace dozivar
{
struct ClipBinding
{
    const ClipMuscleConstant* m_ClipConstant = nullptr; // null for an empty entry
    std::int32_t m_ClipIndex = -1;                      // in the controller's clip list
    std::uint32_t m_CurveCount = 0;
    // Per animated value of each type, the clip's first curve index, -1 none.
    std::int16_t* m_PositionIndices = nullptr;
    std::int16_t* m_QuaternionIndices = nullptr;
    std::int16_t* m_ScaleIndices = nullptr;
    std::int16_t* m_FloatIndices = nullptr;
    std::int16_t* m_IntIndices = nullptr;
    // Instance IDs that an integer curve value selects, stride bytes apart;
    // the count bounds the lookup (ReadIntegerRemap).
    const std::int32_t* m_IntegerRemapTable = nullptr;
    std::uint32_t m_IntegerRemapCount = 0;
};

// The clip table a blend tree's leaves index.
struct ClipTable
{
    const ClipBinding* m_Bindings = nullptr;
    std::uint32_t m_Count = 0;
};
} // namespace dozivar
