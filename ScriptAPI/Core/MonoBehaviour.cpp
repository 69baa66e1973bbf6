/*
 * Carries a script behaviour's delayed calls, coroutine control and GUI layout switch to the
 * engine. Each call has a typed slot tagged with its script signature, and the instance methods
 * pass this and raw pointers through those slots, keeping no timers or coroutine lists here.
 * Methods that differ only in an _Auto suffix or a default argument end in the same slot, while
 * print leaves this path and goes to Debug::Log.
 */
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Core/CoreInternalCalls.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Math/InternalCall.h"
#include "ScriptAPI/Core/YieldInstructions.h"

namespace DivivUvozev
{
namespace
{
using Self = MonoBehaviour;
using NameCall = InternalCall<void(Self*, System::String*)>;
using Routine = System::Collections::IEnumerator;

InternalCall<void(Self*)> s_Ctor{"DivivUvozev.MonoBehaviour::.ctor()"};
// The instance comes first in the C++ types but is not written in the signature text; the
// arguments after it must follow that text in order and type, with System.Single as float.
InternalCall<void(Self*, System::String*, float)> s_Invoke{"DivivUvozev.MonoBehaviour::Invoke(System.String,System.Single)"};
InternalCall<void(Self*, System::String*, float, float)> s_InvokeRepeating{
    "DivivUvozev.MonoBehaviour::InvokeRepeating(System.String,System.Single,System.Single)"};
InternalCall<void(Self*)> s_CancelInvokeAll{"DivivUvozev.MonoBehaviour::Internal_CancelInvokeAll()"};
NameCall s_CancelInvoke{"DivivUvozev.MonoBehaviour::CancelInvoke(System.String)"};
InternalCall<bool(Self*, System::String*)> s_IsInvoking{"DivivUvozev.MonoBehaviour::IsInvoking(System.String)"};
InternalCall<Ref<Coroutine>(Self*, Routine*)> s_StartCoroutineAuto{
    "DivivUvozev.MonoBehaviour::StartCoroutine_Auto(System.Collections.IEnumerator)"};
InternalCall<Ref<Coroutine>(Self*, System::String*, System::Object*)> s_StartCoroutine{
    "DivivUvozev.MonoBehaviour::StartCoroutine(System.String,System.Object)"};
NameCall s_StopCoroutine{"DivivUvozev.MonoBehaviour::StopCoroutine(System.String)"};
InternalCall<void(Self*, Routine*)> s_StopCoroutineViaEnumerator{
    "DivivUvozev.MonoBehaviour::StopCoroutineViaEnumerator_Auto(System.Collections.IEnumerator)"};
InternalCall<void(Self*, Coroutine*)> s_StopCoroutineAuto{"DivivUvozev.MonoBehaviour::StopCoroutine_Auto(DivivUvozev.Coroutine)"};
InternalCall<void(Self*)> s_StopAllCoroutines{"DivivUvozev.MonoBehaviour::StopAllCoroutines()"};
InternalCall<void(Self*, bool)> s_SetUseGUILayout{"DivivUvozev.MonoBehaviour::set_useGUILayout(System.Boolean)"};

// MonoBehaviourInternalCalls hands out just this array, so a slot added above must be listed here
// too to be part of what its caller receives.
InternalCallSlot* const kMonoBehaviourSlots[] = {&s_Ctor, &s_Invoke, &s_InvokeRepeating, &s_CancelInvokeAll,
                                                 &s_CancelInvoke, &s_IsInvoking, &s_StartCoroutineAuto,
                                                 &s_StartCoroutine, &s_StopCoroutine, &s_StopCoroutineViaEnumerator,
                                                 &s_StopCoroutineAuto, &s_StopAllCoroutines, &s_SetUseGUILayout};
} // namespace

InternalCallList MonoBehaviourInternalCalls() { return kMonoBehaviourSlots; }

void MonoBehaviour::Construct() { s_Ctor(this); }

void MonoBehaviour::Invoke(Ref<System::String> methodName, float time) { s_Invoke(this, methodName.Get(), time); }
void MonoBehaviour::InvokeRepeating(Ref<System::String> methodName, float time, float repeatRate)
{
    s_InvokeRepeating(this, methodName.Get(), time, repeatRate);
}
// Cancelling everything has its own slot; a null name given to the other overload is not turned
// into this call here.
void MonoBehaviour::CancelInvoke() { s_CancelInvokeAll(this); }
void MonoBehaviour::CancelInvoke(Ref<System::String> methodName) { s_CancelInvoke(this, methodName.Get()); }
bool MonoBehaviour::IsInvoking(Ref<System::String> methodName) { return s_IsInvoking(this, methodName.Get()); }

// Shares its slot with StartCoroutine_Auto, so the two behave alike. The engine's Coroutine comes
// back unchanged, and callers must allow for null.
Ref<Coroutine> MonoBehaviour::StartCoroutine(Ref<IEnumerator> routine) { return s_StartCoroutineAuto(this, routine.Get()); }
Ref<Coroutine> MonoBehaviour::StartCoroutine_Auto(Ref<IEnumerator> routine) { return s_StartCoroutineAuto(this, routine.Get()); }
Ref<Coroutine> MonoBehaviour::StartCoroutine(Ref<System::String> methodName, Ref<System::Object> value)
{
    return s_StartCoroutine(this, methodName.Get(), value.Get());
}
// Goes through the two-argument overload with a null value, so both named forms reach
// s_StartCoroutine.
Ref<Coroutine> MonoBehaviour::StartCoroutine(Ref<System::String> methodName) { return StartCoroutine(std::move(methodName), nullptr); }

void MonoBehaviour::StopCoroutine(Ref<System::String> methodName) { s_StopCoroutine(this, methodName.Get()); }
// The argument's type picks the slot: a name, an enumerator and a Coroutine each have their own,
// and the _Auto forms repeat the last two.
void MonoBehaviour::StopCoroutine(Ref<IEnumerator> routine) { s_StopCoroutineViaEnumerator(this, routine.Get()); }
void MonoBehaviour::StopCoroutineViaEnumerator_Auto(Ref<IEnumerator> routine) { s_StopCoroutineViaEnumerator(this, routine.Get()); }
void MonoBehaviour::StopCoroutine(Ref<Coroutine> routine) { s_StopCoroutineAuto(this, routine.Get()); }
void MonoBehaviour::StopCoroutine_Auto(Ref<Coroutine> routine) { s_StopCoroutineAuto(this, routine.Get()); }
void MonoBehaviour::StopAllCoroutines() { s_StopAllCoroutines(this); }

void MonoBehaviour::print(Ref<System::Object> message) { Debug::Log(std::move(message)); }
void MonoBehaviour::set_useGUILayout(bool value) { s_SetUseGUILayout(this, value); }

void MonoBehaviour::DescribeScriptClass(ScriptRuntime::ClassBuilder<MonoBehaviour>& b)
{
    // Construct is private; naming it inside this member function is what lets the builder take it
    // as the script constructor.
    b.Name("DivivUvozev", "MonoBehaviour").Base<Behaviour>().Constructor<&MonoBehaviour::Construct>();
}
} // namespace DivivUvozev
