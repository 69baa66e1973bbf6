// Natives of Animator and AnimationEvent over the engine's animator and the
// event record that a clip fires.
#include "Runtime/ScriptBindings/Animation/AnimationBindings.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Base/CRC32.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/Scripting/ScriptingStringArgument.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "ScriptAPI/Animation/AnimationInternalCalls.h"
#include "ScriptAPI/Animation/Animator.h"
#include "ScriptAPI/Core/EngineHelpers.h"

#include <string>
#include <string_view>
#include <vector>

namespace
{
namespace S = DivivUvozev;

::Animator& AnimatorSelf(S::Animator* self) { return ScriptingObjectToChecked<::Animator>(self); }

// Turns a name into the CRC32 of its UTF-8 bytes, the key by which the animator finds parameters.
// Scripts get this same function as StringToHash, so a hash kept by a script equals the one made
// here from the name. Null and empty names give 0.
std::int32_t StringToCRC32Hash(System::String* name)
{
    if (name == nullptr || name->Length() == 0)
        return 0;
    // Most names are short and ASCII: their UTF-8 bytes are the code units,
    // hashed without making a string.
    char ascii[64];
    const std::size_t length = std::size_t(name->Length());
    // Up to 64 code units fit. No terminator is stored, because the view below carries the length.
    if (length <= sizeof ascii)
    {
        const auto* units = name->Chars();
        std::size_t i = 0;
        // Stops at the first unit outside ASCII. For "Tür" it ends with i = 1 instead of 3, and
        // the name takes the full conversion below.
        for (; i < length && units[i] < 0x80; ++i)
            ascii[i] = char(units[i]);
        // Reached with i equal to length only if each unit was ASCII. Both paths hash the same
        // bytes for such a name, so its length does not change how it is hashed.
        if (i == length)
            return std::int32_t(ComputeCRC32(std::string_view(ascii, length)));
    }
    return std::int32_t(ComputeCRC32(ScriptingStringArgument{name}.ToUTF8()));
}

// A failed call changes nothing; the animator reports it once.
void ReportParameterResult(::Animator& animator, System::String* name, int result)
{
    // An animator that is not bound is passed over in silence. The name is converted only for a
    // real failure, so successful calls pay nothing for the message.
    if (result != kParameterDone && result != kAnimatorNotBound)
        animator.WarnParameterResult(ScriptingStringArgument{name}.ToUTF8().c_str(), result);
}

void SetBoolString(S::Animator* self, System::String* name, bool value)
{
    ::Animator& animator = AnimatorSelf(self);
    // The parameter calls that take a name share this shape: hash the name, call the animator,
    // pass its result on for reporting. The name goes along because a hash could not be turned
    // back into text for the warning.
    ReportParameterResult(animator, name, animator.SetBool(StringToCRC32Hash(name), value));
}

bool GetBoolString(S::Animator* self, System::String* name)
{
    ::Animator& animator = AnimatorSelf(self);
    // The result if the call fails and leaves the value alone: the script then gets false and no
    // exception.
    bool value = false;
    ReportParameterResult(animator, name, animator.GetBool(StringToCRC32Hash(name), value));
    return value;
}

void SetIntegerString(S::Animator* self, System::String* name, std::int32_t value)
{
    ::Animator& animator = AnimatorSelf(self);
    ReportParameterResult(animator, name, animator.SetInteger(StringToCRC32Hash(name), value));
}

std::int32_t GetIntegerString(S::Animator* self, System::String* name)
{
    ::Animator& animator = AnimatorSelf(self);
    // As with the bool, a failed call that writes nothing gives the script 0.
    std::int32_t value = 0;
    ReportParameterResult(animator, name, animator.GetInteger(StringToCRC32Hash(name), value));
    return value;
}

void SetTriggerString(S::Animator* self, System::String* name)
{
    ::Animator& animator = AnimatorSelf(self);
    ReportParameterResult(animator, name, animator.SetTrigger(StringToCRC32Hash(name)));
}

void ResetTriggerString(S::Animator* self, System::String* name)
{
    ::Animator& animator = AnimatorSelf(self);
    ReportParameterResult(animator, name, animator.ResetTrigger(StringToCRC32Hash(name)));
}

void Play(S::Animator* self, std::int32_t stateNameHash, std::int32_t layer, float normalizedTime)
{
    // GotoState takes the layer before the state hash, the reverse of the script's order. Both are
    // integers, so a swap would compile without complaint.
    AnimatorSelf(self).GotoState(layer, stateNameHash, normalizedTime, 0.0f, 0.0f);
}

S::AnimatorStateInfo GetCurrentAnimatorStateInfo(S::Animator* self, std::int32_t layer)
{
    AnimatorStateInfoRecord record;
    // The engine fills its own record, which is then copied field by field, so a field added to
    // the script structure needs its own line here.
    AnimatorSelf(self).GetAnimatorStateInfo(layer, true, record);
    S::AnimatorStateInfo info;
    info.m_Name = record.m_Name;
    info.m_Path = record.m_Path;
    info.m_NormalizedTime = record.m_NormalizedTime;
    info.m_Length = record.m_Length;
    info.m_Tag = record.m_Tag;
    info.m_Loop = record.m_Loop;
    return info;
}

Ref<S::RuntimeAnimatorController> GetRuntimeAnimatorController(S::Animator* self)
{
    return ScriptingWrapperFor<S::RuntimeAnimatorController>(AnimatorSelf(self).GetRuntimeAnimatorController());
}

// A clip that no longer exists gives instance ID 0.
Ref<System::Array> GetCurrentAnimationClipState(S::Animator* self, std::int32_t layer)
{
    std::vector<AnimationClipWeight> clips;
    AnimatorSelf(self).GetAnimationClipState(layer, true, clips);
    // One element for each clip; a layer that plays none gives an empty array, not null.
    System::ArrayOf<S::AnimationInfo> infos = System::ArrayOf<S::AnimationInfo>::New(clips.size());
    for (std::size_t i = 0; i < clips.size(); ++i)
    {
        S::AnimationInfo info;
        // The structure carries the clip's ID instead of a reference.
        // ClipInstanceToScriptingObject below turns that ID into the clip's script object when a
        // script asks for it.
        info.m_ClipInstanceID = clips[i].clip != nullptr ? clips[i].clip->GetInstanceID() : 0;
        info.m_Weight = clips[i].weight;
        infos[i] = info;
    }
    return Ref<System::Array>(infos.Get());
}

Ref<S::Object> ClipInstanceToScriptingObject(std::int32_t instanceID)
{
    return Ref<S::Object>(S::ScriptAs<S::Object>(GetScriptingWrapperForInstanceID(instanceID)));
}

// The record an event object points at; none once its method has returned.
::AnimationEvent& EventRecord(S::AnimationEvent* self)
{
    // Tested on each access, because a script may keep the event object after its method has
    // returned. It then gets an exception instead of a read through an old pointer.
    if (self == nullptr || self->m_Ptr == nullptr)
        RaiseNullReferenceException("Animation Event is out of scope");
    return *static_cast<::AnimationEvent*>(self->m_Ptr);
}

std::int32_t GetEventInt(S::AnimationEvent* self) { return EventRecord(self).intParameter; }
void SetEventInt(S::AnimationEvent* self, std::int32_t value) { EventRecord(self).intParameter = value; }
float GetEventFloat(S::AnimationEvent* self) { return EventRecord(self).floatParameter; }
float GetEventTime(S::AnimationEvent* self) { return EventRecord(self).time; }
Ref<System::String> GetEventString(S::AnimationEvent* self)
{
    // The text is passed as a C string, so it ends at the first zero byte if the data holds one.
    return Ref<System::String>(ScriptingStringNew(EventRecord(self).data.c_str()).Get());
}
Ref<System::String> GetEventFunctionName(S::AnimationEvent* self)
{
    return Ref<System::String>(ScriptingStringNew(EventRecord(self).functionName.c_str()).Get());
}
Ref<S::Object> GetEventObject(S::AnimationEvent* self)
{
    return ScriptingWrapperFor<S::Object>(EventRecord(self).objectReferenceParameter);
}
} // namespace

void RegisterAnimationBindings()
{
    // Each name must match the script method it serves. The members of AnimationEvent are split
    // over two tables: get_stringParameter is here, for example, while set_stringParameter is in
    // the legacy one.
    const InternalCallEntry calls[] = {
        {"DivivUvozev.Animator::StringToHash", &StringToCRC32Hash},
        {"DivivUvozev.Animator::SetBoolString", &SetBoolString},
        {"DivivUvozev.Animator::GetBoolString", &GetBoolString},
        {"DivivUvozev.Animator::SetIntegerString", &SetIntegerString},
        {"DivivUvozev.Animator::GetIntegerString", &GetIntegerString},
        {"DivivUvozev.Animator::SetTriggerString", &SetTriggerString},
        {"DivivUvozev.Animator::ResetTriggerString", &ResetTriggerString},
        {"DivivUvozev.Animator::Play", &Play},
        {"DivivUvozev.Animator::GetCurrentAnimatorStateInfo", &GetCurrentAnimatorStateInfo},
        {"DivivUvozev.Animator::get_runtimeAnimatorController", &GetRuntimeAnimatorController},
        {"DivivUvozev.Animator::GetCurrentAnimationClipState", &GetCurrentAnimationClipState},
        {"DivivUvozev.AnimationInfo::ClipInstanceToScriptingObject", &ClipInstanceToScriptingObject},
        {"DivivUvozev.AnimationEvent::get_intParameter", &GetEventInt},
        {"DivivUvozev.AnimationEvent::set_intParameter", &SetEventInt},
        {"DivivUvozev.AnimationEvent::get_floatParameter", &GetEventFloat},
        {"DivivUvozev.AnimationEvent::get_stringParameter", &GetEventString},
        {"DivivUvozev.AnimationEvent::get_objectReferenceParameter", &GetEventObject},
        {"DivivUvozev.AnimationEvent::get_functionName", &GetEventFunctionName},
        {"DivivUvozev.AnimationEvent::get_time", &GetEventTime},
    };
    RegisterInternalCalls(calls);
    // The legacy natives are registered from here, so one call covers both tables.
    RegisterLegacyAnimationBindings();
}

void InstallAnimationBindings()
{
    AddInternalCallArea({&RegisterAnimationBindings, &DivivUvozev::CheckAnimationInternalCalls});
}
