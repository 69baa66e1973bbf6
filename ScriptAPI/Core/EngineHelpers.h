#pragma once
// Script classes whose static methods the engine calls, and the reference
// classes it looks up once at start. Skeletons: the bindings complete them.
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Core/Display.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/ExitGUIException.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "ScriptAPI/IMGUI/Gradient.h"
#include "ScriptAPI/IMGUI/RectOffset.h"
#include "ScriptAPI/Serialization/ISerializationCallbackReceiver.h"

namespace DivivUvozev
{
class GUI : public System::Object
{
public:
    static void CallWindowDelegate(Ref<System::Object>, int32_t, Ref<System::Object>, Ref<System::Object>, Ref<System::Object>) {}
};

class GUIStyle : public System::Object {};
class AnimationCurve : public System::Object {};
// The script side of an animation event. m_Ptr is the engine's record while
// the event's method runs (written only by the engine; null once the call
// is over); m_OwnsData says whether this object owns the record.
class Object;
// Its members are the animation area's.
class AnimationEvent : public System::Object
{
public:
    int32_t intParameter();
    void set_intParameter(int32_t value);
    float floatParameter();
    Ref<System::String> stringParameter();
    Ref<DivivUvozev::Object> objectReferenceParameter();
    Ref<System::String> functionName();
    float time();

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
