#pragma once
// The check a muscle clip passes once, where its blob is loaded: sampling
// trusts curve indices, frame layouts and counts, so a damaged clip would
// otherwise read outside its arrays. The loader refuses a clip that fails.
#include "Runtime/Animation/dozivar/animation/ClipMuscleConstant.h"

#include <string>

namespace dozivar
{
// True when the clip can be sampled at any finite time; otherwise false
// with the first fault found described in fault.
bool ValidateClipMuscleConstant(const ClipMuscleConstant& constant, std::string& fault);
} // namespace dozivar
