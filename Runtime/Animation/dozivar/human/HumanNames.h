/*
 * Keeps every name in one flat array and finds each group through a start offset computed from the
 * sizes of the groups before it. The lookup functions add the caller's index to their group's
 * offset and return a pointer to a string literal, which needs no freeing. Being constexpr, they
 * also work while other tables are built at compile time.
 */
#pragma once
// The body model's names in one compile-time table: fingers, phalanges and
// finger muscles, then the bones, then the muscles. Tables made of these
// names (the muscle-clip curve names) are built from it at compile time.
#include "Runtime/Animation/dozivar/human/Hand.h"
#include "Runtime/Animation/dozivar/human/Human.h"
#include "Runtime/Animation/dozivar/human/HumanPose.h"

namespace dozivar::HumanNames
{
// The offsets come to 0, 5, 8, 12 and 36, so a changed count shifts the later groups by itself,
// but the strings must be edited to match.
inline constexpr std::uint32_t kFingerNameStart = 0;
inline constexpr std::uint32_t kPhalanxNameStart = kFingerNameStart + kFingerCount;
inline constexpr std::uint32_t kFingerMuscleNameStart = kPhalanxNameStart + kPhalanxCount;
inline constexpr std::uint32_t kBoneNameStart = kFingerMuscleNameStart + kFingerMuscleCount;
inline constexpr std::uint32_t kMuscleNameStart = kBoneNameStart + kHumanBoneCount;

// The order within a group must follow the matching enum or muscle index. One string too many
// fails to compile, while one too few leaves a null pointer at the end and shifts the names after
// the gap.
inline constexpr const char* kBodyNames[kMuscleNameStart + kHumanMuscleCount] = {
    "Thumb", "Index", "Middle", "Ring", "Little",
    "Proximal", "Intermediate", "Distal",
    "1 Stretched", "Spread", "2 Stretched", "3 Stretched",
    "Hips", "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg", "LeftFoot", "RightFoot", "Spine",
    "Chest", "Neck", "Head", "LeftShoulder", "RightShoulder", "LeftUpperArm", "RightUpperArm", "LeftLowerArm",
    "RightLowerArm", "LeftHand", "RightHand", "LeftToes", "RightToes", "LeftEye", "RightEye", "Jaw",
    "Spine Front-Back", "Spine Left-Right", "Spine Twist Left-Right", "Chest Front-Back", "Chest Left-Right",
    "Chest Twist Left-Right", "Neck Nod Down-Up", "Neck Tilt Left-Right", "Neck Turn Left-Right",
    "Head Nod Down-Up", "Head Tilt Left-Right", "Head Turn Left-Right", "Left Eye Down-Up", "Left Eye In-Out",
    "Right Eye Down-Up", "Right Eye In-Out", "Jaw Close", "Jaw Left-Right", "Left Upper Leg Front-Back",
    "Left Upper Leg In-Out", "Left Upper Leg Twist In-Out", "Left Lower Leg Stretch",
    "Left Lower Leg Twist In-Out", "Left Foot Up-Down", "Left Foot Twist In-Out", "Left Toes Up-Down",
    "Right Upper Leg Front-Back", "Right Upper Leg In-Out", "Right Upper Leg Twist In-Out",
    "Right Lower Leg Stretch", "Right Lower Leg Twist In-Out", "Right Foot Up-Down", "Right Foot Twist In-Out",
    "Right Toes Up-Down", "Left Shoulder Down-Up", "Left Shoulder Front-Back", "Left Arm Down-Up",
    "Left Arm Front-Back", "Left Arm Twist In-Out", "Left Forearm Stretch", "Left Forearm Twist In-Out",
    "Left Hand Down-Up", "Left Hand In-Out", "Right Shoulder Down-Up", "Right Shoulder Front-Back",
    "Right Arm Down-Up", "Right Arm Front-Back", "Right Arm Twist In-Out", "Right Forearm Stretch",
    "Right Forearm Twist In-Out", "Right Hand Down-Up", "Right Hand In-Out",
};

// An index past its group yields a name from the next one: Finger(5) is "Proximal". Muscle(34)
// reads entry 70, "Left Shoulder Down-Up".
constexpr const char* Finger(std::uint32_t finger) { return kBodyNames[kFingerNameStart + finger]; }
constexpr const char* Phalanx(std::uint32_t phalanx) { return kBodyNames[kPhalanxNameStart + phalanx]; }
constexpr const char* FingerMuscle(std::uint32_t muscle) { return kBodyNames[kFingerMuscleNameStart + muscle]; }
constexpr const char* Bone(std::uint32_t bone) { return kBodyNames[kBoneNameStart + bone]; }
constexpr const char* Muscle(std::uint32_t muscle) { return kBodyNames[kMuscleNameStart + muscle]; }
} // namespace dozivar::HumanNames
