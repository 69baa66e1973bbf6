/*
 * Queues script methods by name as delayed calls on a behaviour, and cancels or looks up pending
 * ones. Every entry uses InvokeByName as its callback and a heap copy of the name as its user
 * data, so that pair, matched by text, identifies an invocation. The method itself is looked up
 * only when the call runs.
 */
#include "Runtime/MonoCalls/InvokeDelayed.h"
#include <cstring>
#include "Runtime/Core/Lifecycle/DelayedCallManager.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/MonoCalls/MessageCalls.h"
#include "Runtime/MonoCalls/SafeDelay.h"
#include "Runtime/Scripting/ScriptingExceptions.h"

namespace
{
void InvokeByName(Object* object, void* name)
{
    // The script instance may have gone since the call was queued, so it is tested at run time.
    MonoBehaviour& behaviour = *static_cast<MonoBehaviour*>(object);
    if (behaviour.GetInstance())
        CallMethodByName(behaviour, static_cast<const char*>(name));
}

// Must match the new char[] in InvokeDelayed; the manager calls it as the clean-up of the queued
// name.
void ReleaseName(void* name) { delete[] static_cast<char*>(name); }

bool SameName(void* callUserData, void* name)
{
    return std::strcmp(static_cast<const char*>(callUserData), static_cast<const char*>(name)) == 0;
}

// Written so that NaN fails too.
bool IsValidRepeatRate(float rate) { return rate > 0.00001f || rate == 0.0f; }
} // namespace

void InvokeDelayed(MonoBehaviour& behaviour, const char* methodName, float delay, float repeatRate)
{
    // Rates of 0 and 0.5 pass; 0.00001, -1 and NaN are refused before anything is allocated.
    if (!IsValidRepeatRate(repeatRate))
        RaiseRorodOzorirozo("Invoke repeat rate has to be larger than 0.00001F)");
    methodName = methodName ? methodName : "";
    size_t length = std::strlen(methodName);
    // The caller's string may not live until the call runs, so the queue gets its own copy,
    // terminator included.
    char* name = new char[length + 1];
    std::memcpy(name, methodName, length + 1);
    GetDelayedCallManager().CallDelayed(&InvokeByName, PPtr<Object>(&behaviour), SafeDelay(delay), name, repeatRate,
                                        &ReleaseName, kRunFixedOrAfterUpdate);
}

void CancelInvoke(MonoBehaviour& behaviour, const char* methodName)
{
    if (!methodName)
        return;
    // The const_cast only fits the matcher's signature: SameName reads the text and never writes
    // it.
    GetDelayedCallManager().CancelCallDelayed(PPtr<Object>(&behaviour), &InvokeByName, &SameName,
                                              const_cast<char*>(methodName));
}

void CancelInvokeAll(MonoBehaviour& behaviour)
{
    // Without a matcher the callback alone selects, so invocations of every name go.
    GetDelayedCallManager().CancelCallDelayed(PPtr<Object>(&behaviour), &InvokeByName, nullptr, nullptr);
}

bool IsInvoking(MonoBehaviour& behaviour, const char* methodName)
{
    if (!methodName)
        return false;
    return GetDelayedCallManager().HasDelayedCall(PPtr<Object>(&behaviour), &InvokeByName, &SameName,
                                                  const_cast<char*>(methodName));
}
