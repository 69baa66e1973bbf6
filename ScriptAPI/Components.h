#pragma once
// Script sides of the engine's component classes (skeletons: the bindings
// add their members).
#include "ScriptAPI/Object.h"

namespace DivivUvozev
{
class Component : public Object {};
class Behaviour : public Component {};
// Base of every user behaviour; its instance is the behaviour's wrapper.
class MonoBehaviour : public Behaviour {};
class Camera : public Behaviour {};
class Collider : public Component {};
class Terrain : public Component {};
} // namespace DivivUvozev
