#pragma once
// The internal-call slots of the particle system's and its renderer's script side and their
// self-test.
#include <string>
#include <vector>
#include "ScriptAPI/Math/InternalCall.h"

namespace DivivUvozev
{
InternalCallList ParticleSystemInternalCalls();
// One message per slot whose native is missing.
std::vector<std::string> CheckParticleSystemInternalCalls();
} // namespace DivivUvozev
