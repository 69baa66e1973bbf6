#pragma once
// Script wrappers of engine objects. An engine object gets at most one
// wrapper, made on first request and kept alive by a strong handle the
// object holds; destroying the object clears the wrapper's cached pointer
// (it keeps the instance ID), so script code then sees it as null.
// Behaviours (class 114) never get a plain wrapper: their script instance is it.
#include "Runtime/Scripting/ScriptingTypes.h"

class Object;

// The object's wrapper, made when it has none; null for null, for a
// behaviour, and for a class with no script class in its chain.
ScriptingObjectPtr GetOrCreateScriptingWrapper(Object* object);
// Attaches the wrapper unless the object already has one; answers the one
// the object ends up with.
ScriptingObjectPtr ConnectScriptingWrapperToObject(ScriptingObjectPtr wrapper, Object* object);
// 0 gives null without touching the persistent manager.
ScriptingObjectPtr GetScriptingWrapperForInstanceID(int instanceID);
// The engine class ID a script class stands for: 114 for behaviours and
// scriptable objects, 0 for the engine Object class, -1 outside the hierarchy.
int ScriptingClassToClassID(ScriptingClassPtr klass);
// The script object of a native record that is not an engine object. The
// word holds a handle on it; the object's first field holds the record's address.
ScriptingObjectPtr GetOrCreateRecordWrapper(ScriptingGCHandle& handleWord, ScriptingClassPtr klass);
// The record is going away: its script object no longer points at it and
// the handle is freed; the word becomes 0.
void ReleaseRecordWrapper(ScriptingGCHandle& handleWord);

// Lets engine objects take and drop handles on their wrappers.
void InstallScriptWrapperHooks();
