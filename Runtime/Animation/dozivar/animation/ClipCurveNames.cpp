/*
 * Builds, at compile time, a table that names each muscle-clip slot and a second table that pairs
 * each slot with its name's CRC-32. The names must be complete before they are hashed, and the
 * pairs are sorted by hash last, so that a hash can be found by binary search. Both tables sit in
 * one constant that the three lookup functions read; nothing is computed at load or changed
 * afterwards.
 */
#include "Runtime/Animation/dozivar/animation/ClipCurveNames.h"

#include "Runtime/Animation/dozivar/human/HumanNames.h"
#include "Runtime/Base/Assert.h"
#include "Runtime/Base/CRC32.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace dozivar
{
namespace
{
using CurveName = char[kClipCurveNameCapacity];

struct ClipCurveTables
{
    CurveName names[kClipSlotCount] = {};
    ClipCurveHash hashes[kClipSlotCount] = {};

    // Appends as much of each fragment as the name's capacity leaves room for.
    constexpr void SetName(std::uint32_t slot, std::initializer_list<const char*> fragments)
    {
        CurveName& name = names[slot];
        std::size_t used = 0;
        // One byte is always held back for the terminator, so a name keeps at most 127 characters
        // and anything longer is cut without an error.
        for (const std::string_view fragment : fragments)
            for (std::size_t i = 0; i < fragment.size() && used + 1 < kClipCurveNameCapacity; ++i)
                name[used++] = fragment[i];
        name[used] = '\0';
    }

    // Seven slots named prefix + "T.x" ... prefix + "Q.w".
    constexpr void SetXformNames(std::uint32_t firstSlot, const char* prefix)
    {
        constexpr const char* kSuffixes[kSlotsPerXform] = {"T.x", "T.y", "T.z", "Q.x", "Q.y", "Q.z", "Q.w"};
        for (std::uint32_t i = 0; i < kSlotsPerXform; ++i)
            SetName(firstSlot + i, {prefix, kSuffixes[i]});
    }

    constexpr void SetHandNames(std::uint32_t firstSlot, const char* prefix)
    {
        for (std::uint32_t finger = 0; finger < kFingerCount; ++finger)
            for (std::uint32_t muscle = 0; muscle < kFingerMuscleCount; ++muscle)
                SetName(firstSlot + HandMuscleIndex(finger, muscle),
                        {prefix, HumanNames::Finger(finger), ".", HumanNames::FingerMuscle(muscle)});
    }
};

consteval ClipCurveTables BuildClipCurveTables()
{
    ClipCurveTables tables;
    tables.SetXformNames(kMotionSlot, "Motion");
    tables.SetXformNames(kRootSlot, "Root");
    // The order here fixes which goal owns which slots: goal 1, the right foot, starts at 14 + 1 *
    // 7 = 21. EvaluateClipPreviousBody relies on goals 0 and 1 being the feet.
    const HumanBone goalBones[] = {kLeftFoot, kRightFoot, kLeftHand, kRightHand};
    for (std::uint32_t goal = 0; goal < 4; ++goal)
        tables.SetXformNames(kGoalSlot + goal * kSlotsPerXform, HumanNames::Bone(goalBones[goal]));
    for (std::uint32_t muscle = 0; muscle < kHumanMuscleCount; ++muscle)
        tables.SetName(kMuscleSlot + muscle, {HumanNames::Muscle(muscle)});
    tables.SetHandNames(kLeftHandSlot, "LeftHand.");
    tables.SetHandNames(kRightHandSlot, "RightHand.");
    // The right hand's block is the last: 114 + 20 = 134, so a change to the layout that leaves
    // slots past it stops the build.
    static_assert(kRightHandSlot + kHandMuscleCount == kClipSlotCount);

    for (std::uint32_t slot = 0; slot < kClipSlotCount; ++slot)
        tables.hashes[slot] = {std::int32_t(slot), CompileTimeCRC32(tables.names[slot])};
    // The comparison is unsigned and must stay the same as the one in FindClipCurveSlot, or its
    // binary search would miss entries.
    std::sort(std::begin(tables.hashes), std::end(tables.hashes),
              [](const ClipCurveHash& a, const ClipCurveHash& b) { return a.hash < b.hash; });
    return tables;
}

constexpr ClipCurveTables kClipCurveTables = BuildClipCurveTables();
} // namespace

const char* GetClipCurveName(std::uint32_t slot)
{
    RUVOV_ASSERT(slot < kClipSlotCount);
    return kClipCurveTables.names[slot];
}

const ClipCurveHash* GetClipCurveHashIndex() { return kClipCurveTables.hashes; }

std::int32_t FindClipCurveSlot(std::uint32_t hash)
{
    const ClipCurveHash* begin = kClipCurveTables.hashes;
    const ClipCurveHash* end = begin + kClipSlotCount;
    const ClipCurveHash* found = std::lower_bound(begin, end, hash,
                                                  [](const ClipCurveHash& entry, std::uint32_t h) { return entry.hash < h; });
    // lower_bound stops at the first hash not below the wanted one, which may be a larger one or
    // the end; both give -1, which no slot uses.
    return found != end && found->hash == hash ? found->slot : -1;
}
} // namespace dozivar
