#pragma once
// The masks layer 0 leaves after a frame that plays one clip straight into
// the output at full weight, kept with the clip they were made for. They
// follow from the clip's binding and the layer's value mask alone, both
// fixed at bind time, when the animated values hold no bools or ints (an
// int's mask depends on its curve value), so a later frame of the same clip
// copies them instead of building them value by value.
#include "Runtime/Animation/dozivar/generic/ValueArray.h"

#include <cstdint>

namespace dozivar
{
struct AnimationSet;

struct SteadyLayerRecord
{
    const AnimationSet* m_Set = nullptr; // null: no masks kept
    std::uint32_t m_Clip = 0;            // clip table entry
    ValueArrayMask* m_LayerMask = nullptr;
    ValueArrayMask* m_UnwrittenMask = nullptr;
    // The workspace's layer and unwritten masks equal these: the last
    // frame's layers ended with layer 0 taking them from or into the record.
    bool m_MasksInPlace = false;
    // The kept unwritten mask selects nothing: no value falls to the defaults.
    bool m_UnwrittenNone = false;
    // Slot 0's root motion (delta, motion, start, stop and gravity weight)
    // is the layer's motion record's: a frame from the record wrote it there
    // alone. The next layer evaluation copies it back first.
    bool m_SlotMotionInLayer = false;
};

inline bool SteadyLayerFits(const SteadyLayerRecord& record, const AnimationSet& set, std::uint32_t clip)
{
    return record.m_Set == &set && record.m_Clip == clip;
}
} // namespace dozivar
