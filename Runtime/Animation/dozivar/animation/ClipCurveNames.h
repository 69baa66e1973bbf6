#pragma once
// The fixed names of the 134 muscle-clip slots (root motion, body root,
// the four goals, the body and finger muscles) and the slots sorted by the
// CRC-32 of their names, built from the body model's name table at compile
// time.
#include "Runtime/Animation/dozivar/animation/ClipMuscleConstant.h"

#include <cstddef>
#include <cstdint>

namespace dozivar
{
constexpr std::size_t kClipCurveNameCapacity = 128;

struct ClipCurveHash
{
    std::int32_t slot = 0;
    std::uint32_t hash = 0;
};

// The name of a slot below kClipSlotCount.
const char* GetClipCurveName(std::uint32_t slot);
// kClipSlotCount pairs in ascending (unsigned) hash order.
const ClipCurveHash* GetClipCurveHashIndex();
// The slot whose name has this CRC-32, or -1.
std::int32_t FindClipCurveSlot(std::uint32_t hash);
} // namespace dozivar
