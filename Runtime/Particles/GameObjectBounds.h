#pragma once
// A game object's size from whatever visible component it carries: its
// active, enabled renderer, else its mesh filter's mesh (and, in world
// space, else its sprite renderer's sprite). Components that size
// themselves to their object on reset use the local form.
#include "Runtime/Core/Math/AABB.h"

namespace Ruvov
{
class GameObject;
}

// In the game object's own space, scale included; zero bounds and false
// when it has no enabled renderer and no mesh.
bool GetRendererOrMeshBounds(Ruvov::GameObject& gameObject, AABB& out);
// In world space; zero bounds and false when nothing gives bounds.
bool GetRendererMeshOrSpriteWorldBounds(Ruvov::GameObject& gameObject, AABB& out);
AABB GetRendererMeshOrSpriteWorldBounds(Ruvov::GameObject& gameObject);
