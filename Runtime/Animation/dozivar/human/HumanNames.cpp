/*
 * Defines the name getters declared in the hand and human headers, each passing its index
 * unchecked to the compile-time table lookup in HumanNames.
 */
#include "Runtime/Animation/dozivar/human/HumanNames.h"

namespace dozivar
{
const char* GetFingerName(std::uint32_t finger) { return HumanNames::Finger(finger); }
const char* GetPhalanxName(std::uint32_t phalanx) { return HumanNames::Phalanx(phalanx); }
const char* GetFingerMuscleName(std::uint32_t muscle) { return HumanNames::FingerMuscle(muscle); }
const char* GetBoneName(std::uint32_t bone) { return HumanNames::Bone(bone); }
const char* GetMuscleName(std::uint32_t muscle) { return HumanNames::Muscle(muscle); }
} // namespace dozivar
