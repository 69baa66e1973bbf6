#include "Runtime/MonoCalls/CoroutineYieldSources.h"
#include <cstring>
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingObjects.h"

namespace
{
void* FirstFieldPointer(ScriptingObjectPtr object)
{
    if (!object)
        return nullptr;
    if (ScriptingClassGetInstanceSize(ScriptingObjectGetClass(object)) < ScriptRuntime::kObjectHeaderSize + sizeof(void*))
        return nullptr;
    void* pointer = nullptr;
    std::memcpy(&pointer, reinterpret_cast<unsigned char*>(object) + ScriptRuntime::kObjectHeaderSize, sizeof pointer);
    return pointer;
}

CoroutineYieldSources s_DefaultYieldSources;
} // namespace

AsyncOperation* CoroutineYieldSources::GetAsyncOperation(ScriptingObjectPtr operation)
{
    return static_cast<AsyncOperation*>(FirstFieldPointer(operation));
}

CoroutineDownload* CoroutineYieldSources::GetDownload(ScriptingObjectPtr www)
{
    return static_cast<CoroutineDownload*>(FirstFieldPointer(www));
}

CoroutineYieldSources& GetCoroutineYieldSources()
{
    CoroutineYieldSources* sources = GetEngineHooks().coroutineYieldSources;
    return sources ? *sources : s_DefaultYieldSources;
}
