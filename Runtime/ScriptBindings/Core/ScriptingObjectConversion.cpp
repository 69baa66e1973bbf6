/*
 * Resolves an instance ID, giving null for a wrong class, so the converter templates can downcast.
 */
#include "Runtime/ScriptBindings/Core/ScriptingObjectConversion.h"
#include "Runtime/Core/Objects/ClassRegistry.h"

Object* ScriptingObjectFromInstanceID(int instanceID, int classID)
{
    Object* found = PPtr<Object>(instanceID);
    return found && found->IsDerivedFrom(classID) ? found : nullptr;
}
