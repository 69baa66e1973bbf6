#pragma once
// Invoke, InvokeRepeating and their cancelling: delayed calls of a script
// method by name on a behaviour, in the passes after each fixed step and
// after Update. A pending invocation is identified by behaviour and name.
class MonoBehaviour;

// A repeat rate must be 0 (once) or above 0.00001; anything else raises.
void InvokeDelayed(MonoBehaviour& behaviour, const char* methodName, float delay, float repeatRate);
void CancelInvoke(MonoBehaviour& behaviour, const char* methodName);
// Leaves the behaviour's other delayed calls (its coroutines) alone.
void CancelInvokeAll(MonoBehaviour& behaviour);
bool IsInvoking(MonoBehaviour& behaviour, const char* methodName);
