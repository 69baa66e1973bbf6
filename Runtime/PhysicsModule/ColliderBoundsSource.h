#pragma once
// The game object's bounds in its own space: its renderer's world bounds
// brought back when the renderer is enabled on an active object, else its
// mesh filter mesh's local bounds.
#include "Runtime/Core/Math/AABB.h"

namespace Ruvov
{
class GameObject;
}

bool ComputeRendererOrMeshBounds(Ruvov::GameObject& gameObject, AABB& out);
