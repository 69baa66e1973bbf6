#pragma once
// The check a controller constant passes once, where it is loaded: the state
// machines and blend trees index their arrays without checking, so every
// index and count they follow is checked here first. The loader refuses a
// controller that fails.
#include "Runtime/Animation/dozivar/animation/ControllerConstant.h"

#include <string>

namespace dozivar
{
// True when every machine of the controller can be evaluated; otherwise
// false with the first fault found described in fault.
bool ValidateControllerConstant(const ControllerConstant& constant, std::string& fault);
bool ValidateStateMachineConstant(const StateMachineConstant& machine, std::string& fault);
bool ValidateBlendTreeConstant(const BlendTreeConstant& tree, std::string& fault);
} // namespace dozivar
