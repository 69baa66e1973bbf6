/*
 * Finds the engine object behind a yielded script object, through the hook's implementation when
 * one is set, otherwise through the base class, which reads a pointer from the first field.
 */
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
    // The instance size includes the header, so a class with less than a pointer's worth of fields
    // gives null instead of a read beyond the object.
    if (ScriptingClassGetInstanceSize(ScriptingObjectGetClass(object)) < ScriptRuntime::kObjectHeaderSize + sizeof(void*))
        return nullptr;
    void* pointer = nullptr;
    std::memcpy(&pointer, reinterpret_cast<unsigned char*>(object) + ScriptRuntime::kObjectHeaderSize, sizeof pointer);
    return pointer;
}

// The first-field reading of the base, as a constant object.
class FirstFieldYieldSources final : public CoroutineYieldSources
{
};

constexpr FirstFieldYieldSources kDefaultYieldSources{};
} // namespace

AsyncOperation* CoroutineYieldSources::GetAsyncOperation(ScriptingObjectPtr operation) const
{
    return static_cast<AsyncOperation*>(FirstFieldPointer(operation));
}

CoroutineDownload* CoroutineYieldSources::GetDownload(ScriptingObjectPtr www) const
{
    // A cast from void* adjusts nothing: the field must hold the address of the CoroutineDownload
    // base itself.
    return static_cast<CoroutineDownload*>(FirstFieldPointer(www));
}

const CoroutineYieldSources& GetCoroutineYieldSources()
{
    const CoroutineYieldSources* sources = GetEngineHooks().coroutineYieldSources;
    return sources ? *sources : kDefaultYieldSources;
}
