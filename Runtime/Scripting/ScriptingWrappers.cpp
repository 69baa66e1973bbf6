/*
 * Stores and reads a wrapper's instance ID and cached native pointer as raw bytes at fixed
 * offsets, and makes new wrappers from native class IDs. The getters answer null with 0 or
 * nullptr, while the setters write straight through the pointer and so need a real object.
 */
#include "Runtime/Scripting/ScriptingWrappers.h"
#include <cstdint>
#include <cstring>
#include "Runtime/Base/BaseHooks.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingRuntime.h"

namespace
{
unsigned char* Bytes(ScriptingObjectPtr o) { return reinterpret_cast<unsigned char*>(o); }
} // namespace

int ScriptingWrapperGetInstanceID(ScriptingObjectPtr wrapper)
{
    if (!wrapper)
        return 0;
    int32_t id;
    // Copies the bytes, so no C++ object type has to be assumed at that address.
    std::memcpy(&id, Bytes(wrapper) + kWrapperInstanceIDOffset, sizeof id);
    return id;
}

void ScriptingWrapperSetInstanceID(ScriptingObjectPtr wrapper, int instanceID)
{
    int32_t id = instanceID;
    std::memcpy(Bytes(wrapper) + kWrapperInstanceIDOffset, &id, sizeof id);
}

void* ScriptingWrapperGetCachedPtr(ScriptingObjectPtr wrapper)
{
    if (!wrapper)
        return nullptr;
    void* cached;
    std::memcpy(&cached, Bytes(wrapper) + kWrapperCachedPtrOffset, sizeof cached);
    return cached;
}

void ScriptingWrapperSetCachedPtr(ScriptingObjectPtr wrapper, void* nativeObject)
{
    std::memcpy(Bytes(wrapper) + kWrapperCachedPtrOffset, &nativeObject, sizeof nativeObject);
}

ScriptingObjectRef CreateScriptingWrapperForClassID(int classID)
{
    const BaseHooks& hooks = GetBaseHooks();
    while (classID != 0)
    {
        // An unset hook counts as no class; without superClassID the walk ends after the first ID.
        if (ScriptingClassPtr klass = hooks.classIDToScriptingClass ? hooks.classIDToScriptingClass(classID) : nullptr)
            return ScriptingObjectNew(klass);
        classID = hooks.superClassID ? hooks.superClassID(classID) : 0;
    }
    return nullptr;
}

ScriptingObjectPtr ScriptingNullForClass(ScriptingClassPtr) { return nullptr; }
