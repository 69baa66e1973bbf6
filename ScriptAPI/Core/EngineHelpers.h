#pragma once
// Script classes whose static methods the engine calls, and the reference
// classes it looks up once at start. Skeletons: the bindings complete them.
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/String.h"
#include "Platform/ScriptRuntime/Array.h"
#include "ScriptAPI/Core/Component.h"
#include "ScriptAPI/Core/ValueTypes.h"
#include "ScriptAPI/Math/InternalCall.h"
#include "ScriptAPI/Core/Display.h"
#include "ScriptAPI/Serialization/ISerializationCallbackReceiver.h"

namespace DivivUvozev
{
class Object;
class AnimationState;

// How a state's clock maps into its clip; Clamp is Once.
enum class WrapMode : int32_t
{
    Default = 0,
    Once = 1,
    Clamp = 1,
    Loop = 2,
    PingPong = 4,
    ClampForever = 8,
};

// The release calls of the owned records, bound by name so that this header
// needs nothing from the animation area, whose natives free the records.
namespace AnimationRecordCalls
{
inline InternalCall<void(System::Object*)> destroyEvent{"DivivUvozev.AnimationEvent::Destroy()"};
inline InternalCall<void(System::Object*)> cleanupCurve{"DivivUvozev.AnimationCurve::Cleanup()"};
} // namespace AnimationRecordCalls

// The script side of an animation event. m_Ptr is the engine's record: one
// this object owns (m_OwnsData, made by New), or the firing clip event's
// while the event's method runs (null once the call is over). The members
// are the animation area's.
class AnimationEvent : public System::Object
{
public:
    ~AnimationEvent() override
    {
        // A finalizer never lets what it raises escape.
        try
        {
            if (m_OwnsData)
                AnimationRecordCalls::destroyEvent(this);
        }
        catch (...)
        {
        }
    }
    static Ref<AnimationEvent> New();

    Ref<System::String> data();
    void set_data(Ref<System::String> value);
    Ref<System::String> stringParameter();
    void set_stringParameter(Ref<System::String> value);
    float floatParameter();
    void set_floatParameter(float value);
    int32_t intParameter();
    void set_intParameter(int32_t value);
    Ref<DivivUvozev::Object> objectReferenceParameter();
    void set_objectReferenceParameter(Ref<DivivUvozev::Object> value);
    Ref<System::String> functionName();
    void set_functionName(Ref<System::String> value);
    float time();
    void set_time(float value);
    SendMessageOptions messageOptions();
    void set_messageOptions(SendMessageOptions value);
    Ref<AnimationState> animationState();

    void* m_Ptr = nullptr;
    bool m_OwnsData = false;
};

// A keyframe curve owned through the engine record in m_Ptr.
class AnimationCurve : public System::Object
{
public:
    ~AnimationCurve() override
    {
        try
        {
            AnimationRecordCalls::cleanupCurve(this);
        }
        catch (...)
        {
        }
    }
    // Keys in any time order; none makes an empty curve.
    static Ref<AnimationCurve> New(System::ArrayOf<Keyframe> keys = nullptr);
    float Evaluate(float time);

    void* m_Ptr = nullptr;
};

// A playback state of a legacy animation component; m_Ptr leads to the
// engine's state and is cleared when that state goes away.
class AnimationState : public System::Object
{
public:
    void set_wrapMode(WrapMode value);
    void set_normalizedTime(float value);
    void set_speed(float value);
    void set_layer(int32_t value);

    void* m_Ptr = nullptr;
};
// One game host of a master server's host list.
class HostData : public System::Object
{
public:
    int32_t m_Nat = 0;
    Ref<System::String> m_GameType;
    Ref<System::String> m_GameName;
    int32_t m_ConnectedPlayers = 0;
    int32_t m_PlayerLimit = 0;
    System::ArrayOf<Ref<System::String>> m_IP;
    int32_t m_Port = 0;
    bool m_PasswordProtected = false;
    Ref<System::String> m_Comment;
    Ref<System::String> m_ExtraColumnText;

    bool useNat() const { return m_Nat != 0; }
    Ref<System::String> gameType() const { return m_GameType; }
    Ref<System::String> gameName() const { return m_GameName; }
    int32_t connectedPlayers() const { return m_ConnectedPlayers; }
    int32_t playerLimit() const { return m_PlayerLimit; }
    System::ArrayOf<Ref<System::String>> ip() const { return m_IP; }
    int32_t port() const { return m_Port; }
    bool passwordProtected() const { return m_PasswordProtected; }
    Ref<System::String> comment() const { return m_Comment; }
    Ref<System::String> extraColumnText() const { return m_ExtraColumnText; }
};
} // namespace DivivUvozev

namespace DivivUvozev::GameCenterPlaceholders
{
class GameCenterPlatform : public System::Object {};
} // namespace DivivUvozev::GameCenterPlaceholders
