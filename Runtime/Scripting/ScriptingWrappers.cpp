#include "Runtime/Scripting/ScriptingWrappers.h"
#include <cstdint>
#include <cstring>
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingRuntime.h"

namespace
{
ClassIDToScriptingClassFunction s_ToClass = nullptr;
SuperClassIDFunction s_SuperClass = nullptr;

unsigned char* Bytes(ScriptingObjectPtr o) { return reinterpret_cast<unsigned char*>(o); }
} // namespace

void SetScriptingClassIDHooks(ClassIDToScriptingClassFunction toClass, SuperClassIDFunction superClass)
{
    s_ToClass = toClass;
    s_SuperClass = superClass;
}

int ScriptingWrapperGetInstanceID(ScriptingObjectPtr wrapper)
{
    if (!wrapper)
        return 0;
    int32_t id;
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
    while (classID != 0)
    {
        if (ScriptingClassPtr klass = s_ToClass ? s_ToClass(classID) : nullptr)
            return ScriptingObjectNew(klass);
        classID = s_SuperClass ? s_SuperClass(classID) : 0;
    }
    return nullptr;
}

ScriptingObjectPtr ScriptingNullForClass(ScriptingClassPtr) { return nullptr; }
