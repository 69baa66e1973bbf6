#include "ScriptAPI/Animation/Animator.h"

#include "ScriptAPI/Animation/AnimationInternalCalls.h"
#include "ScriptAPI/Core/Object.h"

namespace DivivUvozev
{
namespace
{
using String = System::String;

InternalCall<int32_t(String*)> s_StringToHash{"DivivUvozev.Animator::StringToHash(System.String)"};
InternalCall<void(Animator*, String*, bool)> s_SetBool{"DivivUvozev.Animator::SetBoolString(System.String,System.Boolean)"};
InternalCall<bool(Animator*, String*)> s_GetBool{"DivivUvozev.Animator::GetBoolString(System.String)"};
InternalCall<void(Animator*, String*, int32_t)> s_SetInteger{
    "DivivUvozev.Animator::SetIntegerString(System.String,System.Int32)"};
InternalCall<int32_t(Animator*, String*)> s_GetInteger{"DivivUvozev.Animator::GetIntegerString(System.String)"};
InternalCall<void(Animator*, String*)> s_SetTrigger{"DivivUvozev.Animator::SetTriggerString(System.String)"};
InternalCall<void(Animator*, String*)> s_ResetTrigger{"DivivUvozev.Animator::ResetTriggerString(System.String)"};
InternalCall<void(Animator*, String*, int32_t, float)> s_Play{
    "DivivUvozev.Animator::Play(System.String,System.Int32,System.Single)"};
InternalCall<AnimatorStateInfo(Animator*, int32_t)> s_GetCurrentStateInfo{
    "DivivUvozev.Animator::GetCurrentAnimatorStateInfo(System.Int32)"};
InternalCall<Ref<RuntimeAnimatorController>(Animator*)> s_GetController{
    "DivivUvozev.Animator::get_runtimeAnimatorController()"};
InternalCall<Ref<System::Array>(Animator*, int32_t)> s_GetCurrentClipState{
    "DivivUvozev.Animator::GetCurrentAnimationClipState(System.Int32)"};
InternalCall<Ref<Object>(int32_t)> s_ClipInstanceToScriptingObject{
    "DivivUvozev.AnimationInfo::ClipInstanceToScriptingObject(System.Int32)"};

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
void Animator::Play(Ref<String> stateName, int32_t layer, float normalizedTime)
{
    s_Play(this, stateName.Get(), layer, normalizedTime);
}
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int32_t layerIndex) { return s_GetCurrentStateInfo(this, layerIndex); }
Ref<RuntimeAnimatorController> Animator::runtimeAnimatorController() { return s_GetController(this); }
System::ArrayOf<AnimationInfo> Animator::GetCurrentAnimationClipState(int32_t layerIndex)
{
    return System::ArrayOf<AnimationInfo>(s_GetCurrentClipState(this, layerIndex));
}

Ref<Object> AnimationInfo::clip() const { return s_ClipInstanceToScriptingObject(m_ClipInstanceID); }

bool AnimatorStateInfo::IsName(Ref<String> name) const
{
    const int32_t hash = Animator::StringToHash(name);
    return hash == m_Name || hash == m_Path;
}
} // namespace DivivUvozev
