// The legacy animation component, its states and the keyframe curve: each
// member forwards to the animation area's natives.
#include "ScriptAPI/Animation/AnimationInternalCalls.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/EngineHelpers.h"

namespace DivivUvozev
{
namespace
{
using String = System::String;

// Slots of three classes follow, each with its own receiver type as the first argument: the
// component, its states and the curve.
InternalCall<Ref<AnimationState>(Animation*, String*)> s_GetState{"DivivUvozev.Animation::GetState(System.String)"};
// The enum is passed as its own type, and the quoted signature has to name it in full.
InternalCall<bool(Animation*, String*, PlayMode)> s_PlayAnimation{"DivivUvozev.Animation::Play(System.String,DivivUvozev.PlayMode)"};
InternalCall<void(Animation*, String*, float, float)> s_Blend{
    "DivivUvozev.Animation::Blend(System.String,System.Single,System.Single)"};
InternalCall<Ref<AnimationState>(Animation*, int32_t)> s_GetStateAtIndex{"DivivUvozev.Animation::GetStateAtIndex(System.Int32)"};
InternalCall<int32_t(Animation*)> s_GetStateCount{"DivivUvozev.Animation::GetStateCount()"};

InternalCall<void(AnimationState*, WrapMode)> s_SetWrapMode{"DivivUvozev.AnimationState::set_wrapMode(DivivUvozev.WrapMode)"};
InternalCall<void(AnimationState*, float)> s_SetNormalizedTime{"DivivUvozev.AnimationState::set_normalizedTime(System.Single)"};
InternalCall<void(AnimationState*, float)> s_SetSpeed{"DivivUvozev.AnimationState::set_speed(System.Single)"};
InternalCall<void(AnimationState*, int32_t)> s_SetLayer{"DivivUvozev.AnimationState::set_layer(System.Int32)"};

// The quoted signature asks for Keyframe[], but the C++ side passes an untyped array, so the
// compiler does not check the elements at this call.
InternalCall<void(AnimationCurve*, System::Array*)> s_Init{"DivivUvozev.AnimationCurve::Init(DivivUvozev.Keyframe[])"};
InternalCall<float(AnimationCurve*, float)> s_Evaluate{"DivivUvozev.AnimationCurve::Evaluate(System.Single)"};

// These are the slots the self-test covers for this area. cleanupCurve is defined with
// AnimationRecordCalls and is listed here to be checked with the curve's other natives.
InternalCallSlot* const kLegacyAnimationSlots[] = {&s_GetState,    &s_PlayAnimation,          &s_Blend,
                                                   &s_GetStateAtIndex, &s_GetStateCount, &s_SetWrapMode,
                                                   &s_SetNormalizedTime, &s_SetSpeed, &s_SetLayer,
                                                   &s_Init,        &s_Evaluate,      &AnimationRecordCalls::cleanupCurve};
} // namespace

InternalCallList LegacyAnimationInternalCalls() { return kLegacyAnimationSlots; }

// The indexer, which gives the same result as GetState.
Ref<AnimationState> Animation::get_Item(Ref<String> name) { return GetState(std::move(name)); }
Ref<AnimationState> Animation::GetState(Ref<String> name) { return s_GetState(this, name.Get()); }
bool Animation::Play(Ref<String> animation, PlayMode mode) { return s_PlayAnimation(this, animation.Get(), mode); }
void Animation::Blend(Ref<String> animation, float targetWeight, float fadeLength)
{
    s_Blend(this, animation.Get(), targetWeight, fadeLength);
}
// The index goes to the native as given; no range test is made on this side.
Ref<AnimationState> Animation::GetStateAtIndex(int32_t index) { return s_GetStateAtIndex(this, index); }
int32_t Animation::GetStateCount() { return s_GetStateCount(this); }

// Moves first and then tests, so get_Current is meant to be read only after this has returned
// true.
bool Animation::Enumerator::MoveNext()
{
    // A loop without its component raises the script error here and leaves the index as it was.
    if (m_Outer == nullptr)
        ScriptRuntime::ThrowNullReference();
    // The count is asked for on each step, so states added or removed during a loop change where
    // it ends.
    const int32_t count = m_Outer->GetStateCount();
    // With two states and the index at 0, this step gives 1 and true, and the next gives 2 and
    // false. Further calls keep raising the index.
    ++m_CurrentIndex;
    return m_CurrentIndex < count;
}

Ref<System::Object> Animation::Enumerator::get_Current()
{
    // Same test as in MoveNext, since this can be called without it.
    if (m_Outer == nullptr)
        ScriptRuntime::ThrowNullReference();
    // Looks the state up by index on each read, so two reads in one step ask the native twice.
    return m_Outer->GetStateAtIndex(m_CurrentIndex);
}

void AnimationState::set_wrapMode(WrapMode value) { s_SetWrapMode(this, value); }
void AnimationState::set_normalizedTime(float value) { s_SetNormalizedTime(this, value); }
void AnimationState::set_speed(float value) { s_SetSpeed(this, value); }
void AnimationState::set_layer(int32_t value) { s_SetLayer(this, value); }

// Makes the managed curve and then has the native fill it from the keys.
Ref<AnimationCurve> AnimationCurve::New(System::ArrayOf<Keyframe> keys)
{
    Ref<AnimationCurve> curve = MakeRef<AnimationCurve>();
    // The typed parameter is what ensures that these are Keyframe elements, as the slot itself
    // takes any array.
    s_Init(curve.Get(), keys.Get());
    return curve;
}

float AnimationCurve::Evaluate(float time) { return s_Evaluate(this, time); }
} // namespace DivivUvozev
