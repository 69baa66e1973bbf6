#pragma once
// The image of the UI script classes, "DivivUvozev.UI.dll", and the start-up
// call that registers the classes of this module into it (only the first
// call does anything).
#include "Platform/ScriptRuntime/Image.h"

namespace DivivUvozev::UI
{
// Made on first use.
ScriptRuntime::Image& UIImage();
void RegisterUIBaseClasses();
} // namespace DivivUvozev::UI
