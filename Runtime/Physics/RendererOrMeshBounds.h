#pragma once
// Local-space bounds of a game object's renderer or else its mesh, for the
// default set-up of a freshly added collider. Installed by the physics
// module, which sees renderers and meshes; without it colliders take their
// plain defaults.
#include "Runtime/Core/Math/AABB.h"

namespace Ruvov
{
class GameObject;
}

using RendererOrMeshBoundsFunction = bool (*)(Ruvov::GameObject& gameObject, AABB& out);
void SetRendererOrMeshBoundsFunction(RendererOrMeshBoundsFunction function);
// False (and zero bounds) when the object has neither or none is installed.
bool GetRendererOrMeshBounds(Ruvov::GameObject& gameObject, AABB& out);
