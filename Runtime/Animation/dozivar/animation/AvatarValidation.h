#pragma once
// The check an avatar constant passes once, where it is loaded: skeleton
// and human operations follow node, axes, bone and collider indices without
// checking, so every index they follow is checked here first.
#include "Runtime/Animation/dozivar/animation/AvatarConstant.h"

#include <string>

namespace dozivar
{
// True when every index of the avatar lies inside its array; otherwise
// false with the first fault found described in fault.
bool ValidateAvatarConstant(const AvatarConstant& constant, std::string& fault);
bool ValidateSkeleton(const Skeleton& skeleton, std::string& fault);
} // namespace dozivar
