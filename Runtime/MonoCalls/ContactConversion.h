#pragma once
// Turning the contact data of a collision message into the script object the
// script method receives. The 3D and 2D physics bindings each install their
// own converter into the engine hooks at each start; until one is installed
// its messages pass null.
#include "Runtime/Scripting/ScriptingTypes.h"

using ContactToScript = ScriptingObjectRef (*)(void* contact);

// Null restores the default. 3D: parameter kind 100004; 2D: 100007.
void SetCollisionConversion(ContactToScript convert);
void SetCollision2DConversion(ContactToScript convert);
ScriptingObjectRef ConvertContactToCollision(void* contact);
ScriptingObjectRef ConvertContactToCollision2D(void* contact);
