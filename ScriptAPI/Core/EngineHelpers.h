#pragma once
// Script classes whose static methods the engine calls, and the reference
// classes it looks up once at start. Skeletons: the bindings complete them.
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Core/Display.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "ScriptAPI/IMGUI/Gradient.h"
#include "ScriptAPI/IMGUI/RectOffset.h"
#include "ScriptAPI/Serialization/ISerializationCallbackReceiver.h"

namespace DivivUvozev
{
// Thrown to leave a GUI pass early; consumed by EndGUIFromException.
class ExitGUIException : public System::Exception {};

class GUI : public System::Object
{
public:
    static void CallWindowDelegate(Ref<System::Object>, int32_t, Ref<System::Object>, Ref<System::Object>, Ref<System::Object>) {}
};

class GUIStyle : public System::Object {};
class AnimationCurve : public System::Object {};
class AnimationEvent : public System::Object {};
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
