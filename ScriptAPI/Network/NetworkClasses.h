#pragma once
// Registers the script classes of downloads and web forms in an image.
#include "Platform/ScriptRuntime/Image.h"

namespace DivivUvozev
{
void RegisterNetworkClasses(ScriptRuntime::Image& image);
// The downloads' static fields back to their first state.
void ResetNetworkStatics();
}
