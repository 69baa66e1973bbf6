// Natives of the legacy animation component, its states, script-made
// animation events and keyframe curves.
#include "Runtime/ScriptBindings/Animation/AnimationBindings.h"

#include "Platform/ScriptRuntime/StateObject.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationEvent.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Mono/CommonScriptClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/Scripting/PendingReleaseList.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingStringArgument.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/EngineHelpers.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
namespace L = DivivUvozev;

::Animation& LegacyAnimationSelf(L::Animation* self) { return ScriptingObjectToChecked<::Animation>(self); }

// The state's script object; the state keeps it alive and clears its pointer
// when the state goes away.
Ref<L::AnimationState> StateWrapper(::AnimationState* state)
{
    // An unknown state reaches the script as null and not as an exception.
    if (state == nullptr)
        return nullptr;
    ScriptingClassPtr klass = GetMonoManager().GetCommonClasses().animationState;
    if (klass == nullptr)
        return nullptr;
    // The handle word lives in the state itself, so asking twice for the same state gives the same
    // script object while that object exists.
    return Ref<L::AnimationState>(
        static_cast<L::AnimationState*>(GetOrCreateRecordWrapper(state->GetWrapperHandleWord(), klass)));
}

// The wrapper's first field holds the state's address (its handle word comes first).
::AnimationState& StateOf(L::AnimationState* self)
{
    // Also raises for a wrapper that a script kept after its state went away, since its pointer
    // has been cleared by then.
    if (self == nullptr || self->m_Ptr == nullptr)
        RaiseNullReferenceException("GetRef");
    return *static_cast<::AnimationState*>(self->m_Ptr);
}

Ref<L::AnimationState> LegacyGetState(L::Animation* self, System::String* name)
{
    // The converted text is held in a local because the call below receives only a pointer into
    // it.
    const std::string text = ScriptingStringArgument{name}.ToUTF8();
    return StateWrapper(LegacyAnimationSelf(self).GetState(text.c_str()));
}

bool LegacyPlay(L::Animation* self, System::String* name, L::PlayMode mode)
{
    const std::string text = ScriptingStringArgument{name}.ToUTF8();
    return LegacyAnimationSelf(self).Play(text.c_str(), int(mode));
}

void LegacyBlend(L::Animation* self, System::String* name, float targetWeight, float fadeLength)
{
    const std::string text = ScriptingStringArgument{name}.ToUTF8();
    LegacyAnimationSelf(self).Blend(text.c_str(), targetWeight, fadeLength);
}

std::int32_t LegacyGetStateCount(L::Animation* self)
{
    ::Animation& animation = LegacyAnimationSelf(self);
    // States are made from the clips before counting. LegacyGetStateAtIndex does the same, so a
    // script's loop from 0 to the count sees matching numbers.
    animation.MakeStatesFromClips();
    return std::int32_t(animation.GetStateCount());
}

Ref<L::AnimationState> LegacyGetStateAtIndex(L::Animation* self, std::int32_t index)
{
    ::Animation& animation = LegacyAnimationSelf(self);
    animation.MakeStatesFromClips();
    // With three states, 0 to 2 pass and 3 raises. The sign is tested before the cast, which would
    // turn a negative index into a huge one.
    if (index < 0 || std::size_t(index) >= animation.GetStateCount())
        RaiseRorodOzorirozo("Animation State out of bounds!");
    return StateWrapper(animation.GetStates()[std::size_t(index)]);
}

void StateSetWrapMode(L::AnimationState* self, L::WrapMode mode) { StateOf(self).SetWrapMode(int(mode)); }
void StateSetSpeed(L::AnimationState* self, float speed) { StateOf(self).SetSpeed(speed); }
void StateSetLayer(L::AnimationState* self, std::int32_t layer) { StateOf(self).SetLayer(layer); }
// Normalized over the clip's range: 1 is its end.
void StateSetNormalizedTime(L::AnimationState* self, float value)
{
    ::AnimationState& state = StateOf(self);
    // The value is scaled by the end of the clip's range: 0.5 on a clip that ends at 2.0 sets the
    // time to 1.0.
    state.SetTime(double(value) * double(state.GetRange().second));
}

// Gives PendingReleaseList a function to name as its template argument, since a delete expression
// cannot be passed there.
template <class Record>
void DeleteRecord(Record* record)
{
    delete record;
}

// Each record type gets a list type of its own, so events and curves are queued and found
// separately.
template <class Record>
using PendingRecords = PendingReleaseList<Record, &DeleteRecord<Record>>;

// Records whose script objects were let go off the main thread, freed on it
// at the next release or creation.
void FreePendingAnimationRecords()
{
    // Elsewhere this does nothing, so callers may call it from whichever thread they run on.
    if (!Thread::CurrentThreadIsMainThread())
        return;
    // The lookup may find no list, as when no event was ever released off the main thread; then
    // there is nothing to free.
    if (auto* events = ScriptRuntime::FindStateObject<PendingRecords<::AnimationEvent>>())
        events->ReleasePending();
    if (auto* curves = ScriptRuntime::FindStateObject<PendingRecords<::AnimationCurve>>())
        curves->ReleasePending();
}

template <class Record>
void ReleaseAnimationRecord(Record* record)
{
    // Null is accepted, so CurveInit and CurveCleanup can pass on a pointer that was never set.
    if (record == nullptr)
        return;
    // On the main thread the record is deleted at once, and what other threads have queued is
    // freed along with it. On another thread the record is only queued, and the main thread
    // deletes it later.
    if (Thread::CurrentThreadIsMainThread())
    {
        delete record;
        FreePendingAnimationRecords();
        return;
    }
    ScriptRuntime::StateObject<PendingRecords<Record>>().Push(record);
}

// Events made by script own their record.
::AnimationEvent& OwnedEvent(L::AnimationEvent* self)
{
    // Only the pointer is tested, not m_OwnsData, so an event lent to a script method passes here
    // too while its record is set.
    if (self == nullptr || self->m_Ptr == nullptr)
        RaiseNullReferenceException("Animation Event is out of scope");
    return *static_cast<::AnimationEvent*>(self->m_Ptr);
}

void EventCreate(L::AnimationEvent* self)
{
    RaiseIfNull(self);
    // Creation also empties the queues, so records let go on other threads do not wait for a
    // release on the main thread.
    FreePendingAnimationRecords();
    self->m_Ptr = new ::AnimationEvent();
    // Marks the record as this object's own; without the flag EventDestroy would leave it
    // allocated.
    self->m_OwnsData = true;
}

void EventDestroy(System::Object* object)
{
    auto* self = static_cast<L::AnimationEvent*>(object);
    // An event that only borrows its record is left alone, because someone else frees that record.
    if (self == nullptr || !self->m_OwnsData || self->m_Ptr == nullptr)
        return;
    ReleaseAnimationRecord(static_cast<::AnimationEvent*>(self->m_Ptr));
    // Pointer and flag are cleared after the release, so a second call returns early and does not
    // free the record twice.
    self->m_Ptr = nullptr;
    self->m_OwnsData = false;
}

Ref<System::String> EventGetData(L::AnimationEvent* self)
{
    return Ref<System::String>(ScriptingStringNew(OwnedEvent(self).data.c_str()).Get());
}
void EventSetData(L::AnimationEvent* self, System::String* value)
{
    // Serves both set_data and set_stringParameter, so the one set last wins. Assigning from the C
    // string cuts the text at an embedded zero character.
    OwnedEvent(self).data = ScriptingStringArgument{value}.ToUTF8().c_str();
}
void EventSetFloat(L::AnimationEvent* self, float value) { OwnedEvent(self).floatParameter = value; }
void EventSetObject(L::AnimationEvent* self, L::Object* value)
{
    // A destroyed object is stored as none.
    ::Object* object = ScriptingObjectTo<::Object>(value);
    // The event keeps an instance ID and no pointer, so it does not dangle if the object is
    // destroyed later. ID 0 stands for none.
    OwnedEvent(self).objectReferenceParameter = PPtr<::Object>(object != nullptr ? object->GetInstanceID() : 0);
}
void EventSetFunctionName(L::AnimationEvent* self, System::String* value)
{
    OwnedEvent(self).functionName = ScriptingStringArgument{value}.ToUTF8().c_str();
}
void EventSetTime(L::AnimationEvent* self, float value) { OwnedEvent(self).time = value; }
L::SendMessageOptions EventGetMessageOptions(L::AnimationEvent* self)
{
    return L::SendMessageOptions(OwnedEvent(self).messageOptions);
}
void EventSetMessageOptions(L::AnimationEvent* self, L::SendMessageOptions value)
{
    OwnedEvent(self).messageOptions = std::int32_t(value);
}
Ref<L::AnimationState> EventGetAnimationState(L::AnimationEvent* self)
{
    // An event without a sending state gives null, through the null test in StateWrapper.
    return StateWrapper(OwnedEvent(self).stateSender);
}

// Keys arrive in any order; the curve keeps them sorted by time and clamps
// outside them.
void CurveInit(L::AnimationCurve* self, System::Array* keys)
{
    RaiseIfNull(self);
    FreePendingAnimationRecords();
    // The new curve is finished before the old one is released further down, so the script object
    // keeps its old curve until the new one can take its place.
    auto* curve = new ::AnimationCurve();
    // Null keys leave a curve with no keys.
    if (keys != nullptr)
    {
        // The array's data is read as consecutive Keyframe structures, so the script side must
        // pass an array of exactly that type.
        const auto* source = reinterpret_cast<const L::Keyframe*>(keys->Data());
        DynamicArray<::Keyframe>& target = curve->GetKeys();
        for (std::size_t i = 0; i < keys->Length(); ++i)
        {
            ::Keyframe key(source[i].m_Time, source[i].m_Value);
            key.inSlope = source[i].m_InTangent;
            key.outSlope = source[i].m_OutTangent;
            target.push_back(key);
        }
        // The sort is stable, so keys at the same time stay in the order given. Times 2, 1, 1
        // become 1, 1, 2 with the two equal keys unswapped.
        std::stable_sort(target.begin(), target.end(),
                         [](const ::Keyframe& a, const ::Keyframe& b) { return a.time < b.time; });
        // The keys were changed directly through GetKeys, so anything the curve has cached from
        // them must be dropped before it is evaluated.
        curve->InvalidateCache();
    }
    // Init may run again on the same object: the earlier curve is released here. On a first call
    // the pointer is null and the release does nothing.
    ReleaseAnimationRecord(static_cast<::AnimationCurve*>(self->m_Ptr));
    self->m_Ptr = curve;
}

float CurveEvaluate(L::AnimationCurve* self, float time)
{
    if (self == nullptr || self->m_Ptr == nullptr)
        RaiseNullReferenceException("GetRef");
    return static_cast<::AnimationCurve*>(self->m_Ptr)->Evaluate(time);
}

void CurveCleanup(System::Object* object)
{
    auto* self = static_cast<L::AnimationCurve*>(object);
    if (self == nullptr)
        return;
    // A curve has no ownership flag as events do: the script object owns whatever its pointer
    // holds. Clearing the pointer makes a second cleanup harmless.
    ReleaseAnimationRecord(static_cast<::AnimationCurve*>(self->m_Ptr));
    self->m_Ptr = nullptr;
}
} // namespace

void RegisterLegacyAnimationBindings()
{
    // Two names lead to EventSetData, because both properties write the same field of the record.
    // The remaining AnimationEvent members are in the table of RegisterAnimationBindings.
    const InternalCallEntry calls[] = {
        {"DivivUvozev.Animation::GetState", &LegacyGetState},
        {"DivivUvozev.Animation::Play", &LegacyPlay},
        {"DivivUvozev.Animation::Blend", &LegacyBlend},
        {"DivivUvozev.Animation::GetStateAtIndex", &LegacyGetStateAtIndex},
        {"DivivUvozev.Animation::GetStateCount", &LegacyGetStateCount},
        {"DivivUvozev.AnimationState::set_wrapMode", &StateSetWrapMode},
        {"DivivUvozev.AnimationState::set_normalizedTime", &StateSetNormalizedTime},
        {"DivivUvozev.AnimationState::set_speed", &StateSetSpeed},
        {"DivivUvozev.AnimationState::set_layer", &StateSetLayer},
        {"DivivUvozev.AnimationEvent::Create", &EventCreate},
        {"DivivUvozev.AnimationEvent::Destroy", &EventDestroy},
        {"DivivUvozev.AnimationEvent::get_data", &EventGetData},
        {"DivivUvozev.AnimationEvent::set_data", &EventSetData},
        {"DivivUvozev.AnimationEvent::set_stringParameter", &EventSetData},
        {"DivivUvozev.AnimationEvent::set_floatParameter", &EventSetFloat},
        {"DivivUvozev.AnimationEvent::set_objectReferenceParameter", &EventSetObject},
        {"DivivUvozev.AnimationEvent::set_functionName", &EventSetFunctionName},
        {"DivivUvozev.AnimationEvent::set_time", &EventSetTime},
        {"DivivUvozev.AnimationEvent::get_messageOptions", &EventGetMessageOptions},
        {"DivivUvozev.AnimationEvent::set_messageOptions", &EventSetMessageOptions},
        {"DivivUvozev.AnimationEvent::get_animationState", &EventGetAnimationState},
        {"DivivUvozev.AnimationCurve::Init", &CurveInit},
        {"DivivUvozev.AnimationCurve::Evaluate", &CurveEvaluate},
        {"DivivUvozev.AnimationCurve::Cleanup", &CurveCleanup},
    };
    RegisterInternalCalls(calls);
}
