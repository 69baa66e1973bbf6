// The members of an animation event: each reads the engine's record, which
// an event made by the engine holds only while its method runs.
#include "ScriptAPI/Animation/AnimationInternalCalls.h"
#include "ScriptAPI/Core/EngineHelpers.h"
#include "ScriptAPI/Core/Object.h"

namespace DivivUvozev
{
namespace
{
using String = System::String;

using Event = AnimationEvent;

// The C++ signature and the quoted one have to change together. The event comes first in the C++
// type but is absent from the quoted parameters: set_data(System.String) takes an Event* and a
// String*.
InternalCall<void(Event*)> s_Create{"DivivUvozev.AnimationEvent::Create()"};
InternalCall<Ref<String>(Event*)> s_GetData{"DivivUvozev.AnimationEvent::get_data()"};
InternalCall<void(Event*, String*)> s_SetData{"DivivUvozev.AnimationEvent::set_data(System.String)"};
InternalCall<Ref<String>(Event*)> s_GetStringParameter{"DivivUvozev.AnimationEvent::get_stringParameter()"};
InternalCall<void(Event*, String*)> s_SetStringParameter{"DivivUvozev.AnimationEvent::set_stringParameter(System.String)"};
InternalCall<float(Event*)> s_GetFloatParameter{"DivivUvozev.AnimationEvent::get_floatParameter()"};
InternalCall<void(Event*, float)> s_SetFloatParameter{"DivivUvozev.AnimationEvent::set_floatParameter(System.Single)"};
InternalCall<int32_t(Event*)> s_GetIntParameter{"DivivUvozev.AnimationEvent::get_intParameter()"};
InternalCall<void(Event*, int32_t)> s_SetIntParameter{"DivivUvozev.AnimationEvent::set_intParameter(System.Int32)"};
// Declared as the base Object, so the getter does no narrowing; a caller that wants a more exact
// type has to cast.
InternalCall<Ref<Object>(Event*)> s_GetObjectReferenceParameter{"DivivUvozev.AnimationEvent::get_objectReferenceParameter()"};
InternalCall<void(Event*, Object*)> s_SetObjectReferenceParameter{
    "DivivUvozev.AnimationEvent::set_objectReferenceParameter(DivivUvozev.Object)"};
InternalCall<Ref<String>(Event*)> s_GetFunctionName{"DivivUvozev.AnimationEvent::get_functionName()"};
InternalCall<void(Event*, String*)> s_SetFunctionName{"DivivUvozev.AnimationEvent::set_functionName(System.String)"};
InternalCall<float(Event*)> s_GetTime{"DivivUvozev.AnimationEvent::get_time()"};
InternalCall<void(Event*, float)> s_SetTime{"DivivUvozev.AnimationEvent::set_time(System.Single)"};
InternalCall<SendMessageOptions(Event*)> s_GetMessageOptions{"DivivUvozev.AnimationEvent::get_messageOptions()"};
InternalCall<void(Event*, SendMessageOptions)> s_SetMessageOptions{
    "DivivUvozev.AnimationEvent::set_messageOptions(DivivUvozev.SendMessageOptions)"};
// The state has a getter slot and no setter, so scripts can only read it through this class.
InternalCall<Ref<AnimationState>(Event*)> s_GetAnimationState{"DivivUvozev.AnimationEvent::get_animationState()"};

// The list is kept by hand, and a new slot must be added here for CheckAnimationInternalCalls to
// test it. The last entry, destroyEvent, belongs to AnimationRecordCalls and is listed here so
// that the same check covers it.
InternalCallSlot* const kAnimationEventSlots[] = {
    &s_Create,           &s_GetData,          &s_SetData,          &s_GetStringParameter, &s_SetStringParameter,
    &s_GetFloatParameter, &s_SetFloatParameter, &s_GetIntParameter, &s_SetIntParameter,
    &s_GetObjectReferenceParameter, &s_SetObjectReferenceParameter, &s_GetFunctionName, &s_SetFunctionName,
    &s_GetTime,          &s_SetTime,          &s_GetMessageOptions, &s_SetMessageOptions, &s_GetAnimationState,
    &AnimationRecordCalls::destroyEvent};
} // namespace

// The slots are private to this source file; this function is how the self-test reaches them.
InternalCallList AnimationEventInternalCalls() { return kAnimationEventSlots; }

// Makes an event from script, in two steps: the managed object first, then the native that sets up
// its record.
Ref<AnimationEvent> AnimationEvent::New()
{
    Ref<AnimationEvent> event = MakeRef<AnimationEvent>();
    // Set on this path because the record is made for this object, unlike one the engine lends for
    // a single method run. It is set before s_Create, so the event already counts as owner when
    // the native returns.
    event->m_OwnsData = true;
    // The native gets a bare pointer; the local reference holds the event until it is returned.
    s_Create(event.Get());
    return event;
}

Ref<String> AnimationEvent::data() { return s_GetData(this); }
// Taking the reference by value keeps the string held until the native returns, although only the
// bare pointer is passed on. A null reference arrives there as a null pointer. The other reference
// setters work the same way.
void AnimationEvent::set_data(Ref<String> value) { s_SetData(this, value.Get()); }
Ref<String> AnimationEvent::stringParameter() { return s_GetStringParameter(this); }
void AnimationEvent::set_stringParameter(Ref<String> value) { s_SetStringParameter(this, value.Get()); }
float AnimationEvent::floatParameter() { return s_GetFloatParameter(this); }
void AnimationEvent::set_floatParameter(float value) { s_SetFloatParameter(this, value); }
int32_t AnimationEvent::intParameter() { return s_GetIntParameter(this); }
void AnimationEvent::set_intParameter(int32_t value) { s_SetIntParameter(this, value); }
Ref<DivivUvozev::Object> AnimationEvent::objectReferenceParameter() { return s_GetObjectReferenceParameter(this); }
void AnimationEvent::set_objectReferenceParameter(Ref<DivivUvozev::Object> value) { s_SetObjectReferenceParameter(this, value.Get()); }
Ref<String> AnimationEvent::functionName() { return s_GetFunctionName(this); }
void AnimationEvent::set_functionName(Ref<String> value) { s_SetFunctionName(this, value.Get()); }
float AnimationEvent::time() { return s_GetTime(this); }
void AnimationEvent::set_time(float value) { s_SetTime(this, value); }
SendMessageOptions AnimationEvent::messageOptions() { return s_GetMessageOptions(this); }
void AnimationEvent::set_messageOptions(SendMessageOptions value) { s_SetMessageOptions(this, value); }
// Like the other getters, this asks the native again on each read and caches nothing here.
Ref<AnimationState> AnimationEvent::animationState() { return s_GetAnimationState(this); }
} // namespace DivivUvozev
