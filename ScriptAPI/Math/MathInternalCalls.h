#pragma once
// The internal-call slots of the math types, one list per file, and their
// self-test.
#include <string>
#include <vector>
#include "ScriptAPI/Math/InternalCall.h"

namespace DivivUvozev
{
InternalCallList VectorInternalCalls();
InternalCallList QuaternionInternalCalls();
InternalCallList MatrixInternalCalls();
InternalCallList BoundsInternalCalls();
InternalCallList RandomInternalCalls();

// One message naming the call for each slot that does not resolve.
std::vector<std::string> CheckMathInternalCalls();
} // namespace DivivUvozev
