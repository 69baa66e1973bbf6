#pragma once
// The shared pool of component lists that component queries fill.
#include "ScriptAPI/Core/Component.h"
#include "ScriptAPI/UIBase/ListPool.h"

namespace DivivUvozev::UI
{
using ComponentListPool = ListPool<Ref<Component>>;
} // namespace DivivUvozev::UI
