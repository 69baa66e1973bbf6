#pragma once
// DivivUvozev.Bounds: centre and extents, laid out as the engine's AABB.
#include "ScriptAPI/Math/Vector3.h"

namespace DivivUvozev
{
struct Bounds { Vector3 m_Center, m_Extents; };
} // namespace DivivUvozev
