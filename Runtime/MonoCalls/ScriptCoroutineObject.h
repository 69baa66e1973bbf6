#pragma once
// Script Coroutine objects and the records they stand for. The script class
// has no field for the record, so the link is kept here; the script side's
// finalizer calls ReleaseScriptCoroutineObject, on any thread. Records are
// only ever touched on the main thread: a release from another thread waits
// in a queue until the main thread drains it.
#include "Runtime/Scripting/ScriptingTypes.h"

struct Coroutine;

// Null gives null. Marks the record as referenced by script.
ScriptingObjectRef WrapCoroutineRecord(Coroutine* coroutine);
// The record behind a script Coroutine object, or null.
Coroutine* CoroutineFromScriptObject(ScriptingObjectPtr object);
// Forgets the link and lets the record go (Coroutine::ReleaseFromScript).
void ReleaseScriptCoroutineObject(ScriptingObjectPtr object);
// Main thread: the releases that other threads queued (also run by every
// wrap and main-thread release).
void ProcessPendingCoroutineReleases();
