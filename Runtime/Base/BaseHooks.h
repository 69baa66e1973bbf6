#pragma once
// Every call a module of the lowest layers (Runtime/Base and the Core
// modules) makes up to a module above it: one table, like the engine's
// EngineHooks. Entries are filled by the engine's start-up (EngineManagers.cpp,
// row "base hooks", InstallBaseHooks) and emptied at its cleanup, or, as noted
// at the entry, by the service whose state they reach. A null entry is
// skipped where it is read, or answers "none". Main thread only, but for the
// thread entries, which are filled before any thread starts.
#include <cstdint>
#include <pthread.h>
#include <sched.h>
#include <vector>

class Object;
struct ScriptBehaviourSupport;
namespace ScriptRuntime
{
struct Class;
struct Image;
} // namespace ScriptRuntime
namespace System
{
class Exception;
}

// Called on each new thread before and after its entry function.
struct ThreadLifecycleHooks
{
    void (*threadInitialize)() = nullptr;
    void (*threadCleanup)() = nullptr;
};

// The scheduling calls behind thread priorities, the system's unless a test
// fills its own (Linux gives its default policy a single priority).
struct ThreadSchedulingOps
{
    int (*getParam)(pthread_t, int* policy, sched_param* param) = pthread_getschedparam;
    int (*setParam)(pthread_t, int policy, const sched_param* param) = pthread_setschedparam;
    int (*priorityMin)(int policy) = sched_get_priority_min;
    int (*priorityMax)(int policy) = sched_get_priority_max;
};

// The link between an engine object and its script-side wrapper; with none
// an object never caches a wrapper and every wrapper query answers as for none.
struct ScriptWrapperHooks
{
    uintptr_t (*gcHandleNew)(void* wrapper) = nullptr; // strong handle
    void (*gcHandleFree)(uintptr_t handle) = nullptr;
    int (*getInstanceID)(void* wrapper) = nullptr; // 0 for none
    Object* (*getCachedPtr)(void* wrapper) = nullptr;
    void (*setCachedPtr)(void* wrapper, Object* object) = nullptr;
};

struct BaseHooks
{
    // Thread: the memory manager's per-thread set-up. InitializeMemory.
    ThreadLifecycleHooks threadLifecycle;
    ThreadSchedulingOps threadScheduling;
    // Math: the calendar seconds the scripting generator is seeded from;
    // null: the system's calendar time. Only tests fill it.
    uint32_t (*calendarSeconds)() = nullptr;
    // SceneLoad: the execution order of a script behaviour's script; null: 0.
    int (*scriptExecutionOrder)(Object& behaviour) = nullptr;

    // Objects: the object-to-wrapper link. Filled when the script manager
    // installs its scripting hooks; kept for the objects that outlive it.
    ScriptWrapperHooks scriptWrapper;
    // Scripting: the script class of a class ID, and a class ID's base
    // class ID; null: no script class, base 0. The script manager's
    // scripting hooks, while it exists.
    ScriptRuntime::Class* (*classIDToScriptingClass)(int classID) = nullptr;
    int (*superClassID)(int classID) = nullptr;
    // Scripting: the loaded assembly images in order (the script manager's
    // list); null: every runtime image but the core library's.
    void (*scriptingImages)(std::vector<ScriptRuntime::Image*>& images) = nullptr;
    // Scripting: how a caught script exception is logged; null: the prefix
    // and the exception's class and message.
    void (*logScriptingException)(System::Exception* exception, int instanceID, const char* prefix) = nullptr;
    // Lifecycle: what the life-cycle code asks of script behaviours; null:
    // no script anywhere. The script manager's scripting hooks, while it
    // exists.
    const ScriptBehaviourSupport* scriptBehaviourSupport = nullptr;
};

BaseHooks& GetBaseHooks();
