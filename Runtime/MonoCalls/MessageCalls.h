#pragma once
// How script behaviours receive engine messages and calls of a method found
// by name, with one loosely typed argument matched to the method's
// parameter, and how a method returning an enumerator becomes a coroutine.
#include <cstdint>
#include "Runtime/Scripting/ScriptingMethod.h"

class Object;
class MonoBehaviour;
struct MessageData;
struct Coroutine;

// The general message handler of class 114 and its test.
void HandleScriptMessage(Object* receiver, int messageIndex, MessageData& data);
bool CanHandleScriptMessage(Object* receiver, int messageIndex, MessageData& data);
// Registers both for class 114; call before the message handlers are built.
void RegisterScriptMessageHandler();

// The optional-message bits the behaviour's script asks for.
uint32_t CalculateScriptSupportedMessages(const MonoBehaviour& behaviour);

// An instance method of that name in the script class or its bases.
bool FindMethod(const MonoBehaviour& behaviour, ScriptingMethod& out, const char* name);
// No exception is logged: it goes to the out slot.
ScriptingObjectRef CallMethod(MonoBehaviour& behaviour, ScriptingMethod method, ScriptingObjectPtr argument,
                              ScriptingExceptionRef* exception);
// Logs an exception; an enumerator result starts a coroutine.
Coroutine* CallMethodStartingCoroutine(MonoBehaviour& behaviour, ScriptingMethod method, ScriptingObjectPtr argument);
// Only a method declared to return IEnumerator starts one.
Coroutine* HandleCoroutineReturnValue(MonoBehaviour& behaviour, ScriptingMethod method, ScriptingObjectPtr result);
// A method that takes parameters is not called. False after an exception.
bool CallMethodGuarded(MonoBehaviour& behaviour, ScriptingMethod method);
// A parameterless method of that name (statics too); false when none.
bool CallMethodByName(MonoBehaviour& behaviour, const char* name);
