#pragma once
// Starting and stopping the coroutines of a script behaviour. A coroutine's
// first step runs inside the call that starts it; a start answers null when
// the coroutine ended in that step.
#include "Runtime/Scripting/ScriptingMethod.h"

class MonoBehaviour;
struct Coroutine;

// Null when the enumerator lacks MoveNext or Current (logged) or when the
// coroutine ended in its first step.
Coroutine* CreateCoroutine(MonoBehaviour& behaviour, ScriptingObjectPtr enumerator, ScriptingMethod startMethod);
// Both need the game object to exist and be active.
ScriptingObjectRef StartCoroutineFromEnumerator(MonoBehaviour& behaviour, ScriptingObjectPtr enumerator);
ScriptingObjectRef StartCoroutineByName(MonoBehaviour& behaviour, const char* name, ScriptingObjectPtr argument);

// Cancels every pending resume of that name, then detaches the oldest
// listed coroutine of that name only.
void StopCoroutineByName(MonoBehaviour& behaviour, const char* name);
void StopCoroutineByEnumerator(MonoBehaviour& behaviour, ScriptingObjectPtr enumerator);
void StopCoroutine(MonoBehaviour& behaviour, Coroutine* coroutine);
void StopAllCoroutines(MonoBehaviour& behaviour);

// Lets behaviours start coroutines from lifecycle methods and stop them on
// deactivation and destruction.
void InstallBehaviourCoroutineHooks();
