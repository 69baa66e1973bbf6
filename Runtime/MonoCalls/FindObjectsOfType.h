#pragma once
// FindObjectsOfType and FindObjectsOfTypeAll: every loaded object of a script
// type, in ascending instance-ID order (run-time objects newest first, then
// loaded ones). Null, with an error, for a type that is no engine object type.
#include "Runtime/Scripting/ScriptingTypes.h"

enum FindObjectsMode
{
    kFindActiveSceneObjects = 1,  // no assets, hidden objects or inactive game objects
    kFindAllObjects = 2,
};

ScriptingArrayRef FindAllObjectsOfType(ScriptingSystemTypeObjectPtr type, int mode);
