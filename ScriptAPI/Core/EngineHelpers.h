#pragma once
// Script classes whose static methods the engine calls, and the reference
// classes it looks up once at start. Skeletons: the bindings complete them.
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Core/Display.h"
#include "ScriptAPI/Serialization/ISerializationCallbackReceiver.h"

namespace DivivUvozev
{
class AnimationCurve : public System::Object {};
// The script side of an animation event. m_Ptr is the engine's record while
// the event's method runs (written only by the engine; null once the call
// is over); m_OwnsData says whether this object owns the record.
class AnimationEvent : public System::Object
{
public:
    void* m_Ptr = nullptr;
    bool m_OwnsData = false;
};
class AnimationState : public System::Object {};
class Collision : public System::Object {};
class ControllerColliderHit : public System::Object {};
class BitStream : public System::Object {};
class HostData : public System::Object {};
} // namespace DivivUvozev

namespace DivivUvozev::GameCenterPlaceholders
{
class GameCenterPlatform : public System::Object {};
} // namespace DivivUvozev::GameCenterPlaceholders
