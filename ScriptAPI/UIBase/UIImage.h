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
// The reset of a UI module's static fields, run by ResetUIImageStatics in
// the order added. Adding one twice runs it once.
void AddUIImageReset(void (*reset)());
// Every added reset: the UI classes' static fields back to their first
// state. The player's start calls it after the images are registered.
void ResetUIImageStatics();
} // namespace DivivUvozev::UI
