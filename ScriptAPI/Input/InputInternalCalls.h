#pragma once
// The internal-call slots of this module, its self-test and the
// registration of its classes (run by RegisterEngineImage).
#include <string>
#include <vector>
#include "Platform/ScriptRuntime/Image.h"
#include "ScriptAPI/Math/InternalCall.h"

namespace DivivUvozev
{
InternalCallList InputInternalCalls();
InternalCallList ScreenInternalCalls();
InternalCallList SystemInfoInternalCalls();
InternalCallList TouchScreenKeyboardInternalCalls();

std::vector<std::string> CheckInputInternalCalls();
void RegisterInputClasses(ScriptRuntime::Image& image);
// The touch list found anew at its next use.
void ResetInputStatics();
} // namespace DivivUvozev
