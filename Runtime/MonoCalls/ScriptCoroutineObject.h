#pragma once
// Script Coroutine objects and the records they stand for. The script class
// has no field for the record, so the link is kept here; the script side's
// finalizer calls ReleaseScriptCoroutineObject.
#include "Runtime/Scripting/ScriptingTypes.h"

struct Coroutine;

// Null gives null. Marks the record as referenced by script.
ScriptingObjectRef WrapCoroutineRecord(Coroutine* coroutine);
// The record behind a script Coroutine object, or null.
Coroutine* CoroutineFromScriptObject(ScriptingObjectPtr object);
// Forgets the link and lets the record go (Coroutine::ReleaseFromScript).
void ReleaseScriptCoroutineObject(ScriptingObjectPtr object);
