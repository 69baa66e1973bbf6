#pragma once
// The internal-call slots of this module, its self-test and the
// registration of its classes (run by RegisterEngineImage).
#include <string>
#include <vector>
#include "Platform/ScriptRuntime/Image.h"
#include "ScriptAPI/Math/InternalCall.h"

namespace DivivUvozev
{
InternalCallList EventInternalCalls();
InternalCallList GizmosInternalCalls();
InternalCallList GradientInternalCalls();
InternalCallList GUIClipInternalCalls();
InternalCallList GUIInternalCalls();
InternalCallList GUILayoutUtilityInternalCalls();
InternalCallList GUIWindowInternalCalls();
void RegisterWindowClasses(ScriptRuntime::Image& image);
InternalCallList GUIStyleInternalCalls();
InternalCallList GUIStyleStateInternalCalls();
InternalCallList GUIUtilityInternalCalls();
InternalCallList RectOffsetInternalCalls();

std::vector<std::string> CheckIMGUIInternalCalls();
// Registers the classes and puts ResetIMGUIStatics on the image's reset list.
void RegisterIMGUIClasses(ScriptRuntime::Image& image);
// The immediate-mode GUI's static fields back to their first state: no
// event, skin, style, content, layout or control state kept from an earlier
// run.
void ResetIMGUIStatics();
} // namespace DivivUvozev
