#pragma once
// The internal-call slots of the UI wrappers, their self-test and the
// registration of their classes in the engine image.
#include <string>
#include <vector>
#include "Platform/ScriptRuntime/Image.h"
#include "ScriptAPI/Math/InternalCall.h"

namespace DivivUvozev
{
InternalCallList CanvasInternalCalls();
InternalCallList CanvasGroupInternalCalls();
InternalCallList CanvasRendererInternalCalls();
InternalCallList RectTransformUtilityInternalCalls();

// RectTransform's calls (declared with the core) are checked here, beside
// the others the UI bindings register.
std::vector<std::string> CheckUIInternalCalls();
// Adds the UI classes to "DivivUvozev.dll"; run after RegisterEngineImage.
// Only the first call does anything.
void RegisterUIClasses();
} // namespace DivivUvozev
