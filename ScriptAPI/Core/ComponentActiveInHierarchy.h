#pragma once
// Whether a component's game object is active in the hierarchy, asked of
// the engine in one internal call: what component.gameObject().
// activeInHierarchy() answers, without making the game object's wrapper on
// the way. The layout asks it of every child of a group on every rebuild.
#include "ScriptAPI/Core/Component.h"

namespace DivivUvozev
{
// Raises as that chain would: for a destroyed component, and
// NullReferenceException when it has no game object.
bool IsGameObjectActiveInHierarchy(Component& component);
} // namespace DivivUvozev
