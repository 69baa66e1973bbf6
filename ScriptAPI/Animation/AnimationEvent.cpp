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

InternalCall<int32_t(AnimationEvent*)> s_GetIntParameter{"DivivUvozev.AnimationEvent::get_intParameter()"};
InternalCall<void(AnimationEvent*, int32_t)> s_SetIntParameter{"DivivUvozev.AnimationEvent::set_intParameter(System.Int32)"};
InternalCall<float(AnimationEvent*)> s_GetFloatParameter{"DivivUvozev.AnimationEvent::get_floatParameter()"};
InternalCall<Ref<String>(AnimationEvent*)> s_GetStringParameter{"DivivUvozev.AnimationEvent::get_stringParameter()"};
InternalCall<Ref<Object>(AnimationEvent*)> s_GetObjectReferenceParameter{
    "DivivUvozev.AnimationEvent::get_objectReferenceParameter()"};
InternalCall<Ref<String>(AnimationEvent*)> s_GetFunctionName{"DivivUvozev.AnimationEvent::get_functionName()"};
InternalCall<float(AnimationEvent*)> s_GetTime{"DivivUvozev.AnimationEvent::get_time()"};

InternalCallSlot* const kAnimationEventSlots[] = {&s_GetIntParameter,    &s_SetIntParameter,
                                                  &s_GetFloatParameter,  &s_GetStringParameter,
                                                  &s_GetObjectReferenceParameter, &s_GetFunctionName, &s_GetTime};
} // namespace

InternalCallList AnimationEventInternalCalls() { return kAnimationEventSlots; }

int32_t AnimationEvent::intParameter() { return s_GetIntParameter(this); }
void AnimationEvent::set_intParameter(int32_t value) { s_SetIntParameter(this, value); }
float AnimationEvent::floatParameter() { return s_GetFloatParameter(this); }
Ref<String> AnimationEvent::stringParameter() { return s_GetStringParameter(this); }
Ref<Object> AnimationEvent::objectReferenceParameter() { return s_GetObjectReferenceParameter(this); }
Ref<String> AnimationEvent::functionName() { return s_GetFunctionName(this); }
float AnimationEvent::time() { return s_GetTime(this); }
} // namespace DivivUvozev
