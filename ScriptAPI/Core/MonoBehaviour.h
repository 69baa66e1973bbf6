#pragma once
// DivivUvozev.MonoBehaviour: the base of every script component. Its
// instance is the behaviour's wrapper, made by the engine together with the
// engine object. Gives delayed calls by name and coroutines.
#include "Platform/ScriptRuntime/Coroutine.h"
#include "ScriptAPI/Core/Behaviour.h"
#include "ScriptAPI/Core/YieldInstructions.h"

namespace DivivUvozev
{
class MonoBehaviour : public Behaviour
{
public:
    using IEnumerator = System::Collections::IEnumerator;

    void Invoke(Ref<System::String> methodName, float time);
    // A repeat rate of 0 runs once; any other rate not above 0.00001 raises.
    void InvokeRepeating(Ref<System::String> methodName, float time, float repeatRate);
    void CancelInvoke();
    // Names compare exactly: "Foo" leaves "foo" pending.
    void CancelInvoke(Ref<System::String> methodName);
    bool IsInvoking(Ref<System::String> methodName);

    // Null when the coroutine ended in its first step, or could not start.
    Ref<Coroutine> StartCoroutine(Ref<IEnumerator> routine);
    Ref<Coroutine> StartCoroutine_Auto(Ref<IEnumerator> routine);
    Ref<Coroutine> StartCoroutine(Ref<System::String> methodName, Ref<System::Object> value);
    Ref<Coroutine> StartCoroutine(Ref<System::String> methodName);
    // Stops coroutines started by that name only, not ones started from an enumerator.
    void StopCoroutine(Ref<System::String> methodName);
    void StopCoroutine(Ref<IEnumerator> routine);
    void StopCoroutineViaEnumerator_Auto(Ref<IEnumerator> routine);
    void StopCoroutine(Ref<Coroutine> routine);
    void StopCoroutine_Auto(Ref<Coroutine> routine);
    void StopAllCoroutines();

    static void print(Ref<System::Object> message);
    void set_useGUILayout(bool value);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MonoBehaviour>& b);

private:
    void Construct();
};
} // namespace DivivUvozev
