#pragma once
// Script Coroutine objects and the records they stand for. The object's one
// field, m_Ptr, holds the record; its finalizer hands the record back
// through ReleaseCoroutineFromScript, on whatever thread it runs. Records
// are only ever touched on the main thread, so a release asked for on
// another thread waits in a queue until the main thread runs it.
#include "Runtime/Scripting/ScriptingTypes.h"

struct Coroutine;

// Null gives null. Marks the record as referenced by script.
ScriptingObjectRef WrapCoroutineRecord(Coroutine* coroutine);
// The record behind a script Coroutine object (its m_Ptr), or null.
Coroutine* CoroutineFromScriptObject(ScriptingObjectPtr object);
// Lets the record go (Coroutine::ReleaseFromScript) now on the main thread,
// else at the main thread's next release or safe point; each record once.
void ReleaseCoroutineFromScript(Coroutine* coroutine);
// Main thread, at a safe point such as the end of a frame: runs the queued releases.
void ProcessPendingCoroutineReleases();
