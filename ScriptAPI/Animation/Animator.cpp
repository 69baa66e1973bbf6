/*
 * Forwards the animator's script members to engine natives and answers name questions about states
 * and transitions. Parameter calls hand the name itself to the engine, while playing a state by
 * name first turns it into a hash. The state and transition records hold hashes too, so their
 * tests hash the given text through the same StringToHash and compare numbers. Clips come back as
 * records with an instance ID, which is turned into a script object only when asked for.
 */
#include "ScriptAPI/Animation/Animator.h"

#include "ScriptAPI/Animation/AnimationInternalCalls.h"
#include "ScriptAPI/Animation/Motion.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Object.h"

namespace DivivUvozev
{
namespace
{
using String = System::String;

// Static in script, so the signature has no animator in front.
InternalCall<int32_t(String*)> s_StringToHash{"DivivUvozev.Animator::StringToHash(System.String)"};
// The parameter natives carry the suffix String in their names, while the C++ members that call
// them do not.
InternalCall<void(Animator*, String*, bool)> s_SetBool{"DivivUvozev.Animator::SetBoolString(System.String,System.Boolean)"};
InternalCall<bool(Animator*, String*)> s_GetBool{"DivivUvozev.Animator::GetBoolString(System.String)"};
InternalCall<void(Animator*, String*, int32_t)> s_SetInteger{
    "DivivUvozev.Animator::SetIntegerString(System.String,System.Int32)"};
InternalCall<int32_t(Animator*, String*)> s_GetInteger{"DivivUvozev.Animator::GetIntegerString(System.String)"};
InternalCall<void(Animator*, String*)> s_SetTrigger{"DivivUvozev.Animator::SetTriggerString(System.String)"};
InternalCall<void(Animator*, String*)> s_ResetTrigger{"DivivUvozev.Animator::ResetTriggerString(System.String)"};
InternalCall<void(Animator*, int32_t, int32_t, float)> s_Play{
    "DivivUvozev.Animator::Play(System.Int32,System.Int32,System.Single)"};
InternalCall<AnimatorStateInfo(Animator*, int32_t)> s_GetCurrentStateInfo{
    "DivivUvozev.Animator::GetCurrentAnimatorStateInfo(System.Int32)"};
InternalCall<Ref<RuntimeAnimatorController>(Animator*)> s_GetController{
    "DivivUvozev.Animator::get_runtimeAnimatorController()"};
// The native's result is a plain array; the element type is put on by
// GetCurrentAnimationClipState.
InternalCall<Ref<System::Array>(Animator*, int32_t)> s_GetCurrentClipState{
    "DivivUvozev.Animator::GetCurrentAnimationClipState(System.Int32)"};
// Belongs to AnimationInfo and takes only the ID, as the record is a value and no engine object.
InternalCall<Ref<Object>(int32_t)> s_ClipInstanceToScriptingObject{
    "DivivUvozev.AnimationInfo::ClipInstanceToScriptingObject(System.Int32)"};

// The animation self-test sees just the slots named here, so a new one has to be added by hand.
InternalCallSlot* const kAnimatorSlots[] = {&s_StringToHash,       &s_SetBool,     &s_GetBool, &s_SetInteger,
                                            &s_GetInteger,         &s_SetTrigger,  &s_ResetTrigger,
                                            &s_Play,               &s_GetCurrentStateInfo, &s_GetController,
                                            &s_GetCurrentClipState, &s_ClipInstanceToScriptingObject};
} // namespace

InternalCallList AnimatorInternalCalls() { return kAnimatorSlots; }

int32_t Animator::StringToHash(Ref<String> name) { return s_StringToHash(name.Get()); }
void Animator::SetBool(Ref<String> name, bool value) { s_SetBool(this, name.Get(), value); }
bool Animator::GetBool(Ref<String> name) { return s_GetBool(this, name.Get()); }
void Animator::SetInteger(Ref<String> name, int32_t value) { s_SetInteger(this, name.Get(), value); }
int32_t Animator::GetInteger(Ref<String> name) { return s_GetInteger(this, name.Get()); }
void Animator::SetTrigger(Ref<String> name) { s_SetTrigger(this, name.Get()); }
void Animator::ResetTrigger(Ref<String> name) { s_ResetTrigger(this, name.Get()); }
// Names are hashed here; an unknown name reaches the engine as a hash no state has.
void Animator::Play(Ref<String> stateName, int32_t layer, float normalizedTime)
{
    // The hash is an int32_t, so this picks the overload below and does not call itself.
    // Play(name) with the default arguments arrives there as the hash, layer -1 and negative
    // infinity.
    Play(StringToHash(std::move(stateName)), layer, normalizedTime);
}
void Animator::Play(int32_t stateNameHash, int32_t layer, float normalizedTime)
{
    s_Play(this, stateNameHash, layer, normalizedTime);
}
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t layerIndex) { return s_GetCurrentStateInfo(this, layerIndex); }
Ref<RuntimeAnimatorController> Animator::runtimeAnimatorController() { return s_GetController(this); }
System::ArrayOf<AnimationInfo> Animator::GetCurrentAnimationClipState(int32_t layerIndex)
{
    // Wraps the same array in a typed view; the elements have to be AnimationInfo records for it
    // to be read correctly.
    return System::ArrayOf<AnimationInfo>(s_GetCurrentClipState(this, layerIndex));
}

Ref<AnimationClip> AnimationInfo::clip() const
{
    // ID 0 stands for no clip and gives null without a native call.
    if (m_ClipInstanceID == 0)
        return nullptr;
    // The native returns a plain Object, which has to be narrowed to a clip.
    return As<AnimationClip>(s_ClipInstanceToScriptingObject(m_ClipInstanceID));
}

// Accepts either of two names for the state.
bool AnimatorStateInfo::IsName(Ref<String> name) const
{
    // Hashed once for both tests. If m_Name is 5 and m_Path is 9, a text that hashes to 9 matches
    // through the second test.
    const int32_t hash = Animator::StringToHash(name);
    return hash == m_Name || hash == m_Path;
}
// Compares hashes and not text, so upper and lower case or spacing count exactly as StringToHash
// treats them.
bool AnimatorStateInfo::IsTag(Ref<String> tag) const { return Animator::StringToHash(std::move(tag)) == m_Tag; }
bool AnimatorTransitionInfo::IsName(Ref<String> name) const { return Animator::StringToHash(std::move(name)) == m_Name; }
// Tests m_UserName, a separate hash from the m_Name that IsName tests, so one text can match one
// and not the other.
bool AnimatorTransitionInfo::IsUserName(Ref<String> name) const
{
    return Animator::StringToHash(std::move(name)) == m_UserName;
}
} // namespace DivivUvozev
