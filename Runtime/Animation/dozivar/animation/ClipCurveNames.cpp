#include "Runtime/Animation/dozivar/animation/ClipCurveNames.h"

#include "Runtime/Animation/dozivar/human/Hand.h"
#include "Runtime/Animation/dozivar/human/Human.h"
#include "Runtime/Animation/dozivar/human/HumanPose.h"
#include "Runtime/Base/Assert.h"
#include "Runtime/Base/CRC32.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>

namespace dozivar
{
namespace
{
using CurveName = char[kClipCurveNameCapacity];

CurveName gClipCurveNames[kClipSlotCount] = {};
ClipCurveHash gClipCurveHashes[kClipSlotCount] = {};

// Appends as much of text as the name's capacity leaves room for.
void AppendCurveNameFragment(CurveName& name, const char* text)
{
    const std::size_t used = std::strlen(name);
    const std::size_t room = kClipCurveNameCapacity - 1 - used;
    const std::size_t length = std::min(std::strlen(text), room);
    std::memcpy(name + used, text, length);
    name[used + length] = '\0';
}

void SetCurveName(std::uint32_t slot, std::initializer_list<const char*> fragments)
{
    gClipCurveNames[slot][0] = '\0';
    for (const char* fragment : fragments)
        AppendCurveNameFragment(gClipCurveNames[slot], fragment);
}

// Seven slots named prefix + "T.x" ... prefix + "Q.w".
void SetXformCurveNames(std::uint32_t firstSlot, const char* prefix)
{
    static const char* const kSuffixes[kSlotsPerXform] = {"T.x", "T.y", "T.z", "Q.x", "Q.y", "Q.z", "Q.w"};
    for (std::uint32_t i = 0; i < kSlotsPerXform; ++i)
        SetCurveName(firstSlot + i, {prefix, kSuffixes[i]});
}

void SetHandCurveNames(std::uint32_t firstSlot, const char* prefix)
{
    for (std::uint32_t finger = 0; finger < kFingerCount; ++finger)
        for (std::uint32_t muscle = 0; muscle < kFingerMuscleCount; ++muscle)
            SetCurveName(firstSlot + HandMuscleIndex(finger, muscle),
                         {prefix, GetFingerName(finger), ".", GetFingerMuscleName(muscle)});
}
} // namespace

void InitializeClipCurveNames()
{
    SetXformCurveNames(kMotionSlot, "Motion");
    SetXformCurveNames(kRootSlot, "Root");
    const HumanBone goalBones[] = {kLeftFoot, kRightFoot, kLeftHand, kRightHand};
    for (std::uint32_t goal = 0; goal < 4; ++goal)
        SetXformCurveNames(kGoalSlot + goal * kSlotsPerXform, GetBoneName(goalBones[goal]));
    for (std::uint32_t muscle = 0; muscle < kHumanMuscleCount; ++muscle)
        SetCurveName(kMuscleSlot + muscle, {GetMuscleName(muscle)});
    SetHandCurveNames(kLeftHandSlot, "LeftHand.");
    SetHandCurveNames(kRightHandSlot, "RightHand.");
    static_assert(kRightHandSlot + kHandMuscleCount == kClipSlotCount);

    for (std::uint32_t slot = 0; slot < kClipSlotCount; ++slot)
        gClipCurveHashes[slot] = {std::int32_t(slot), ComputeCRC32(gClipCurveNames[slot])};
    std::sort(std::begin(gClipCurveHashes), std::end(gClipCurveHashes),
              [](const ClipCurveHash& a, const ClipCurveHash& b) { return a.hash < b.hash; });
}

const char* GetClipCurveName(std::uint32_t slot)
{
    RUVOV_ASSERT(slot < kClipSlotCount);
    return gClipCurveNames[slot];
}

const ClipCurveHash* GetClipCurveHashIndex() { return gClipCurveHashes; }

std::int32_t FindClipCurveSlot(std::uint32_t hash)
{
    const ClipCurveHash* begin = gClipCurveHashes;
    const ClipCurveHash* end = begin + kClipSlotCount;
    const ClipCurveHash* found = std::lower_bound(begin, end, hash,
                                                  [](const ClipCurveHash& entry, std::uint32_t h) { return entry.hash < h; });
    return found != end && found->hash == hash && GetClipCurveName(std::uint32_t(found->slot))[0] != '\0' ? found->slot : -1;
}
} // namespace dozivar
