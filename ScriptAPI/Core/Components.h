#pragma once
// Script sides of the engine's component classes whose members come with
// their own areas' bindings; here they are names the core API returns.
#include "ScriptAPI/Core/Behaviour.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/Core/Transform.h"

namespace DivivUvozev
{
class Camera : public Behaviour {};
class Animation : public Behaviour {};
class AudioSource : public Behaviour {};
class Collider : public Component {};
class Collider2D : public Behaviour {};
class Renderer : public Component {};
class Rigidbody : public Component {};
class Rigidbody2D : public Component {};
class ParticleSystem : public Component {};
class Terrain : public Component {};
} // namespace DivivUvozev
