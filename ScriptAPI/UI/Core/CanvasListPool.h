#pragma once
// The shared pool of canvas lists that canvas queries fill.
#include "ScriptAPI/UIBase/ListPool.h"
#include "ScriptAPI/UI/Canvas.h"

namespace DivivUvozev::UI
{
using CanvasListPool = ListPool<Ref<Canvas>>;
} // namespace DivivUvozev::UI
