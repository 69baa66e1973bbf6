#pragma once
// The internal-call slots of the legacy particle components' script side
// and their self-test.
#include <string>
#include <vector>
#include "ScriptAPI/Math/InternalCall.h"

namespace DivivUvozev
{
InternalCallList LegacyParticleInternalCalls();
// One message per slot whose native is missing.
std::vector<std::string> CheckLegacyParticleInternalCalls();
} // namespace DivivUvozev
