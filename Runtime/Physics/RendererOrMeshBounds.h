#pragma once
// Local-space bounds of a game object's renderer or else its mesh, for the
// default set-up of a freshly added collider or joint. The query sits above
// this layer: it is the entry rendererOrMeshBounds of EngineHooks; without
// it colliders take their plain defaults.
#include "Runtime/Core/Math/AABB.h"

namespace Ruvov
{
class GameObject;
}

// False (and zero bounds) when the object has neither or none is installed.
bool GetColliderSizingBounds(Ruvov::GameObject& gameObject, AABB& out);
