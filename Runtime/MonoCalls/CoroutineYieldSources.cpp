#include "Runtime/MonoCalls/CoroutineYieldSources.h"
#include <cstring>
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
CoroutineYieldSources* s_Sources = &s_DefaultYieldSources;
} // namespace

AsyncOperation* CoroutineYieldSources::GetAsyncOperation(ScriptingObjectPtr operation)
{
    return static_cast<AsyncOperation*>(FirstFieldPointer(operation));
}

CoroutineDownload* CoroutineYieldSources::GetDownload(ScriptingObjectPtr www)
{
    return static_cast<CoroutineDownload*>(FirstFieldPointer(www));
}

void SetCoroutineYieldSources(CoroutineYieldSources* sources) { s_Sources = sources ? sources : &s_DefaultYieldSources; }
CoroutineYieldSources& GetCoroutineYieldSources() { return *s_Sources; }
