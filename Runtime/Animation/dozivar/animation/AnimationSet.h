#pragma once
// A controller's clip table and an animator's clip memories. The curve
// binding creates the table with its creation values and fills it; the
// controller evaluation reads both.
#include "Runtime/Animation/dozivar/animation/ClipBinding.h"
#include "Runtime/Animation/dozivar/animation/ClipSampling.h"
#include "Runtime/Animation/dozivar/animation/ControllerConstant.h"
#include "Runtime/Animation/dozivar/generic/ValueArray.h"
#include "Runtime/Animation/dozivar/memory/Allocator.h"

#include <cstdint>

namespace dozivar
{
struct AnimationSet
{
    // Twice the most blend-tree leaves weighted at once (2 when none).
    std::uint32_t m_MaxClipCount = 2;
    std::uint32_t m_LayerCount = 0;
    std::uint32_t m_ClipCount = 0;
    ClipBinding* m_ClipBindings = nullptr;
    std::uint32_t m_ParameterCount = 0;
    // Per controller parameter, the animated value that drives it, -1 none.
    std::int32_t* m_ParameterBindingIndices = nullptr;
    // The layout of the animated values; owned by the set.
    ValueArrayConstant* m_ValuesConstant = nullptr;
    // Per layer, the values it may write; each owned by the set.
    ValueArrayMask** m_LayerValueMasks = nullptr;
    std::int32_t m_GravityWeightIndex = -1;
    std::int32_t m_IntegerRemapStride = -1;
};

struct ClipMemorySet
{
    std::uint32_t m_Count = 0;
    ClipMemory** m_ClipMemories = nullptr; // null for an empty clip slot
    ClipOutput* m_ClipOutput = nullptr;    // shared by all clips
};

// Null when the allocator has no memory.
AnimationSet* CreateAnimationSet(const ControllerConstant& controller, std::uint32_t clipCount, memory::Allocator& alloc);
void DestroyAnimationSet(AnimationSet* set, memory::Allocator& alloc);

// With usePrecomputedCounts each clip samples only the curves its binding
// counted, else all of them. Null when the allocator has no memory.
ClipMemorySet* CreateClipMemorySet(const AnimationSet& set, bool usePrecomputedCounts, memory::Allocator& alloc);
void DestroyClipMemorySet(ClipMemorySet* set, memory::Allocator& alloc);

// The instance ID an integer curve value selects: the value truncated to an
// entry of the clip's remap table. False for a value outside the table (a
// negative or NaN value included), which then selects nothing.
bool ReadIntegerRemap(const ClipBinding& binding, std::int32_t stride, float curveValue, std::int32_t& instanceID);
} // namespace dozivar
