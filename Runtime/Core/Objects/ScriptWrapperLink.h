#pragma once
// The link between an engine object and its script-side wrapper. The script
// bridge fills these hooks; with none installed an object never caches a
// wrapper and every wrapper query answers as for none.
#include <cstdint>

class Object;

struct ScriptWrapperHooks
{
    uintptr_t (*gcHandleNew)(void* wrapper) = nullptr;     // strong handle
    void (*gcHandleFree)(uintptr_t handle) = nullptr;
    int (*getInstanceID)(void* wrapper) = nullptr;         // 0 for none
    Object* (*getCachedPtr)(void* wrapper) = nullptr;
    void (*setCachedPtr)(void* wrapper, Object* object) = nullptr;
};

void SetScriptWrapperHooks(const ScriptWrapperHooks& hooks);
const ScriptWrapperHooks& GetScriptWrapperHooks();

// A wrapper whose engine object is gone counts as dead.
bool IsNativeObjectAlive(void* wrapper);
// Script-side equality: two dead or null wrappers are equal.
bool CompareBaseObjectWrappers(void* a, void* b);
