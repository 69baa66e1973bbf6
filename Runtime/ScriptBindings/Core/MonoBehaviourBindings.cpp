// Natives of DivivUvozev.MonoBehaviour: delayed calls by name and coroutines.
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/MonoCalls/BehaviourCoroutines.h"
#include "Runtime/MonoCalls/InvokeDelayed.h"
#include "Runtime/MonoCalls/ScriptCoroutineObject.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/Scripting/ScriptingStringArgument.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Core/YieldInstructions.h"

namespace
{
namespace S = DivivUvozev;
using Routine = System::Collections::IEnumerator;

::MonoBehaviour& Self(S::MonoBehaviour* self) { return ScriptingObjectToChecked<::MonoBehaviour>(self); }

// A null name raises NullReferenceException "(null)".
std::string Name(System::String* name) { return ScriptingStringArgument{RaiseIfNull(name)}.ToUTF8(); }

// For the coroutine calls: the behaviour must be a script behaviour.
::MonoBehaviour& ScriptBehaviour(S::MonoBehaviour* self, const char* refusal)
{
    // Converted as a plain Object first, so that an object of another engine class gets as far as
    // the test below and its specific message.
    Object& object = ScriptingObjectToChecked<Object>(self);
    // This test is what makes the static_cast below valid. The message goes through "%s" so that
    // its text is not read as a format.
    if (!object.IsDerivedFrom(::MonoBehaviour::kClassID))
        RaiseArgumentException("%s", refusal);
    return static_cast<::MonoBehaviour&>(object);
}

constexpr const char* kStartRefusal = "Coroutines can only be started from a MonoBehaviour";
constexpr const char* kStopRefusal = "Coroutines can only be stopped on a MonoBehaviour";

// Gives null both for a null object and for one that is not a Coroutine, since dynamic_cast
// answers null in either case.
Ref<S::Coroutine> AsCoroutine(ScriptingObjectRef object) { return Ref<S::Coroutine>(dynamic_cast<S::Coroutine*>(object.Get())); }

// Bound so that the script constructor has a native to call; there is nothing to set up here.
void Construct(S::MonoBehaviour*) {}

void Invoke(S::MonoBehaviour* self, System::String* methodName, float time)
{
    ::MonoBehaviour& behaviour = Self(self);
    // The zero repeat rate is what sets a plain Invoke apart: a delay of 2 is passed on as (2, 0).
    // The behaviour is resolved in its own statement above, so it is checked before a null name
    // can raise; inside one argument list that order would not be fixed.
    InvokeDelayed(behaviour, Name(methodName).c_str(), time, 0.0f);
}

void InvokeRepeating(S::MonoBehaviour* self, System::String* methodName, float time, float repeatRate)
{
    ::MonoBehaviour& behaviour = Self(self);
    // Same call with the caller's rate: a delay of 2 and a rate of 0.5 are passed on as (2, 0.5).
    // A rate of 0 makes exactly the call that Invoke makes.
    InvokeDelayed(behaviour, Name(methodName).c_str(), time, repeatRate);
}

void CancelInvokeByName(S::MonoBehaviour* self, System::String* methodName)
{
    ::MonoBehaviour& behaviour = Self(self);
    // A null name raises and does not mean "cancel all"; that has its own native below.
    CancelInvoke(behaviour, Name(methodName).c_str());
}

void CancelInvokeAllCall(S::MonoBehaviour* self) { CancelInvokeAll(Self(self)); }

bool IsInvokingCall(S::MonoBehaviour* self, System::String* methodName)
{
    ::MonoBehaviour& behaviour = Self(self);
    // The name is required here as well: null raises and is not taken as a question about any
    // pending call.
    return IsInvoking(behaviour, Name(methodName).c_str());
}

Ref<S::Coroutine> StartCoroutineAuto(S::MonoBehaviour* self, Routine* routine)
{
    // Called for its check alone, and its result is dropped. It fixes the order of errors: the
    // object first, then a null routine, then the refusal from ScriptBehaviour.
    Self(self);
    RaiseIfNull(routine);
    return AsCoroutine(StartCoroutineFromEnumerator(ScriptBehaviour(self, kStartRefusal), routine));
}

Ref<S::Coroutine> StartCoroutineNamed(S::MonoBehaviour* self, System::String* methodName, System::Object* value)
{
    Self(self);
    // Converted before ScriptBehaviour runs, so a null name is reported ahead of the refusal. The
    // local also keeps the text alive during the start call. The value argument is passed on
    // unchecked, so null is allowed through.
    std::string name = Name(methodName);
    return AsCoroutine(StartCoroutineByName(ScriptBehaviour(self, kStartRefusal), name.c_str(), value));
}

void StopCoroutineNamed(S::MonoBehaviour* self, System::String* methodName)
{
    ::MonoBehaviour& behaviour = Self(self);
    StopCoroutineByName(behaviour, Name(methodName).c_str());
}

void StopCoroutineViaEnumerator(S::MonoBehaviour* self, Routine* routine)
{
    // Same order of checks as when starting from an enumerator, with the refusal worded for
    // stopping.
    Self(self);
    RaiseIfNull(routine);
    StopCoroutineByEnumerator(ScriptBehaviour(self, kStopRefusal), routine);
}

void StopCoroutineAuto(S::MonoBehaviour* self, S::Coroutine* routine)
{
    Self(self);
    RaiseIfNull(routine);
    // Two different nulls are caught: no Coroutine object at all, tested on the line above, and a
    // Coroutine object whose engine record pointer is null. Either raises before StopCoroutine is
    // reached.
    auto* record = static_cast<::Coroutine*>(RaiseIfNull(routine->m_Ptr));
    StopCoroutine(ScriptBehaviour(self, kStopRefusal), record);
}

// Goes through Self alone, as does stopping by name, so the worded refusal of ScriptBehaviour does
// not apply here.
void StopAllCoroutinesCall(S::MonoBehaviour* self) { StopAllCoroutines(Self(self)); }

void SetUseGUILayout(S::MonoBehaviour* self, bool value) { Self(self).SetUseGUILayout(value); }
} // namespace

void RegisterMonoBehaviourBindings()
{
    // Starting and stopping have separate rows for names and for objects: StartCoroutine and
    // StopCoroutine take a method name, while the _Auto rows take an enumerator or a Coroutine.
    // Swapping two functions would pass an argument of the wrong type.
    const InternalCallEntry calls[] = {
        {"DivivUvozev.MonoBehaviour::.ctor", &Construct},
        {"DivivUvozev.MonoBehaviour::Invoke", &Invoke},
        {"DivivUvozev.MonoBehaviour::InvokeRepeating", &InvokeRepeating},
        {"DivivUvozev.MonoBehaviour::CancelInvoke", &CancelInvokeByName},
        {"DivivUvozev.MonoBehaviour::Internal_CancelInvokeAll", &CancelInvokeAllCall},
        {"DivivUvozev.MonoBehaviour::IsInvoking", &IsInvokingCall},
        {"DivivUvozev.MonoBehaviour::StartCoroutine_Auto", &StartCoroutineAuto},
        {"DivivUvozev.MonoBehaviour::StartCoroutine", &StartCoroutineNamed},
        {"DivivUvozev.MonoBehaviour::StopCoroutine", &StopCoroutineNamed},
        {"DivivUvozev.MonoBehaviour::StopCoroutineViaEnumerator_Auto", &StopCoroutineViaEnumerator},
        {"DivivUvozev.MonoBehaviour::StopCoroutine_Auto", &StopCoroutineAuto},
        {"DivivUvozev.MonoBehaviour::StopAllCoroutines", &StopAllCoroutinesCall},
        {"DivivUvozev.MonoBehaviour::set_useGUILayout", &SetUseGUILayout},
    };
    RegisterInternalCalls(calls);
}
