#pragma once
// The human body model's display names: 54 bones (the body bones, then
// the left and right finger phalanges) and 92 muscles (the body muscles,
// then the left and right finger muscles). Built when the animation
// module starts and released when it is cleaned up.
#include "Runtime/Core/Memory/EngineString.h"

#include <vector>

constexpr std::size_t kBoneDisplayNameCount = 54;
constexpr std::size_t kMuscleDisplayNameCount = 92;

void BuildHumanDisplayNames();
void DestroyHumanDisplayNames();
// Null while the tables are absent.
const std::vector<EngineString>* GetBoneDisplayNames();
const std::vector<EngineString>* GetMuscleDisplayNames();
