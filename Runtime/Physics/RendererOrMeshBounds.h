#pragma once
// Local-space bounds of a game object's renderer or else its mesh, for the
// default set-up of a freshly added collider or joint. The player installs
// the engine's game-object bounds query here, since that query sits above
// this layer; without it colliders take their plain defaults.
#include "Runtime/Core/Math/AABB.h"

namespace Ruvov
{
class GameObject;
}

using RendererOrMeshBoundsFunction = bool (*)(Ruvov::GameObject& gameObject, AABB& out);
void SetRendererOrMeshBoundsFunction(RendererOrMeshBoundsFunction function);
// False (and zero bounds) when the object has neither or none is installed.
bool GetColliderSizingBounds(Ruvov::GameObject& gameObject, AABB& out);
