/*
 * Keeps one converter for 3D and one for 2D contacts in the shared engine hooks and reads it anew
 * for each conversion, so a replacement takes effect from the next contact.
 */
#include "Runtime/MonoCalls/ContactConversion.h"
#include "Runtime/Interfaces/EngineHooks.h"

void SetCollisionConversion(ContactToScript convert) { GetEngineHooks().collisionToScript = convert; }
void SetCollision2DConversion(ContactToScript convert) { GetEngineHooks().collision2DToScript = convert; }

ScriptingObjectRef ConvertContactToCollision(void* contact)
{
    ContactToScript convert = GetEngineHooks().collisionToScript;
    return convert ? convert(contact) : nullptr;
}

ScriptingObjectRef ConvertContactToCollision2D(void* contact)
{
    ContactToScript convert = GetEngineHooks().collision2DToScript;
    return convert ? convert(contact) : nullptr;
}
