#include "Runtime/MonoCalls/ContactConversion.h"

namespace
{
ContactToScript s_Collision = nullptr;
ContactToScript s_Collision2D = nullptr;
} // namespace

void SetCollisionConversion(ContactToScript convert) { s_Collision = convert; }
void SetCollision2DConversion(ContactToScript convert) { s_Collision2D = convert; }

ScriptingObjectRef ConvertContactToCollision(void* contact)
{
    return s_Collision ? s_Collision(contact) : nullptr;
}

ScriptingObjectRef ConvertContactToCollision2D(void* contact)
{
    return s_Collision2D ? s_Collision2D(contact) : nullptr;
}
