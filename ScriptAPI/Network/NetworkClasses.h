#pragma once
// Registers the script classes of downloads and web forms in an image.
#include "Platform/ScriptRuntime/Image.h"

namespace DivivUvozev
{
void RegisterNetworkClasses(ScriptRuntime::Image& image);
}
