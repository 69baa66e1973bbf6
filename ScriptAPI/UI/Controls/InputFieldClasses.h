#pragma once
// Registers the input field and its nested types into the UI image (run by
// the controls' registration, after Selectable).
#include "Platform/ScriptRuntime/Image.h"

namespace DivivUvozev::UI
{
void RegisterInputFieldClasses(ScriptRuntime::Image& image);
} // namespace DivivUvozev::UI
