/*
 * Builds the bone and muscle display names as two lists with the same layout: body entries first,
 * then the left hand's fingers, then the right's. A name's position is its index, so the order of
 * the appends matters. The lists exist from BuildHumanDisplayNames to DestroyHumanDisplayNames.
 */
#include "Runtime/Animation/HumanDisplayNames.h"

#include "Runtime/Animation/dozivar/human/Hand.h"
#include "Runtime/Animation/dozivar/human/Human.h"
#include "Runtime/Animation/dozivar/human/HumanPose.h"

#include <memory>

namespace
{
std::unique_ptr<std::vector<EngineString>> gBoneDisplayNames;
std::unique_ptr<std::vector<EngineString>> gMuscleDisplayNames;

// Side brings its own trailing space, so only the one between finger and fragment is added here.
EngineString FingerDisplayName(const char* side, std::uint32_t finger, const char* fragment)
{
    EngineString name(side);
    name += dozivar::GetFingerName(finger);
    name += " ";
    name += fragment;
    return name;
}

// The finger entries of one side: per finger, its fragments in order.
void AppendFingerDisplayNames(std::vector<EngineString>& names, const char* side, std::uint32_t fragmentsPerFinger,
                              const char* (*fragmentName)(std::uint32_t))
{
    // Within a side, an entry stands at finger * fragmentsPerFinger + fragment: with 3 fragments,
    // fragment 1 of finger 2 is entry 7.
    for (std::uint32_t finger = 0; finger < dozivar::kFingerCount; ++finger)
        for (std::uint32_t fragment = 0; fragment < fragmentsPerFinger; ++fragment)
            names.push_back(FingerDisplayName(side, finger, fragmentName(fragment)));
}
} // namespace

// A second call replaces both lists, and pointers handed out before it no longer hold.
void BuildHumanDisplayNames()
{
    gMuscleDisplayNames = std::make_unique<std::vector<EngineString>>();
    gMuscleDisplayNames->reserve(kMuscleDisplayNameCount);
    for (std::uint32_t muscle = 0; muscle < dozivar::kHumanMuscleCount; ++muscle)
        gMuscleDisplayNames->emplace_back(dozivar::GetMuscleName(muscle));
    AppendFingerDisplayNames(*gMuscleDisplayNames, "Left ", dozivar::kFingerMuscleCount, &dozivar::GetFingerMuscleName);
    AppendFingerDisplayNames(*gMuscleDisplayNames, "Right ", dozivar::kFingerMuscleCount,
                             &dozivar::GetFingerMuscleName);

    gBoneDisplayNames = std::make_unique<std::vector<EngineString>>();
    gBoneDisplayNames->reserve(kBoneDisplayNameCount);
    for (std::uint32_t bone = 0; bone < dozivar::kHumanBoneCount; ++bone)
        gBoneDisplayNames->emplace_back(dozivar::GetBoneName(bone));
    AppendFingerDisplayNames(*gBoneDisplayNames, "Left ", dozivar::kPhalanxCount, &dozivar::GetPhalanxName);
    AppendFingerDisplayNames(*gBoneDisplayNames, "Right ", dozivar::kPhalanxCount, &dozivar::GetPhalanxName);
}

void DestroyHumanDisplayNames()
{
    gMuscleDisplayNames.reset();
    gBoneDisplayNames.reset();
}

// Null before the build and after the destroy; the list stays owned here.
const std::vector<EngineString>* GetBoneDisplayNames() { return gBoneDisplayNames.get(); }
const std::vector<EngineString>* GetMuscleDisplayNames() { return gMuscleDisplayNames.get(); }
