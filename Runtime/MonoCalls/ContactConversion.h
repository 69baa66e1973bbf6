#pragma once
// Turning the contact data of a collision message into the script object the
// script method receives. The 3D and 2D physics modules install theirs; until
// then a collision message passes null.
#include "Runtime/Scripting/ScriptingTypes.h"

class ScriptContactConversion
{
public:
    virtual ~ScriptContactConversion() = default;
    virtual ScriptingObjectRef ConvertContactToCollision(void* /*contact*/) { return nullptr; }
    virtual ScriptingObjectRef ConvertContactToCollision2D(void* /*contact*/) { return nullptr; }
};

// Null restores the default.
void SetScriptContactConversion(ScriptContactConversion* conversion);
ScriptContactConversion& GetScriptContactConversion();
