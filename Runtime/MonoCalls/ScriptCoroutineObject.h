#pragma once
// Script Coroutine objects and the records they stand for. The script class
// has no field for the record and no finalizer of its own, so the link is
// kept here together with a reference on the object: once that reference is
// the only one left, script code has dropped the object and a sweep lets the
// record go (Coroutine::ReleaseFromScript). Records are only ever touched on
// the main thread; a release asked for on another thread waits in a queue.
#include "Runtime/Scripting/ScriptingTypes.h"

struct Coroutine;

// Null gives null. Marks the record as referenced by script.
ScriptingObjectRef WrapCoroutineRecord(Coroutine* coroutine);
// The record behind a script Coroutine object, or null.
Coroutine* CoroutineFromScriptObject(ScriptingObjectPtr object);
// Forgets the link and lets the record go, for a finalizer on any thread.
void ReleaseScriptCoroutineObject(ScriptingObjectPtr object);
// Main thread, at a safe point such as the end of a frame: runs the queued
// releases and lets go of the records whose script object only we hold.
// Wrapping also sweeps, whenever the table has doubled since the last sweep.
void ProcessPendingCoroutineReleases();
// Shutdown of script code: forgets every link and lets every record go, the
// ones script code still references included. The table does this itself at
// exit, so no record outlives the process unfreed.
void ReleaseAllScriptCoroutineObjects();
