/*
 * Ties engine objects and plain native records to the script objects that stand for them. For an
 * engine object the wrapper is created first and then connected under the object creation lock,
 * where an earlier wrapper wins. A record instead keeps a handle word, and its script object
 * points back at that word. ScriptingClassToClassID maps script classes to engine IDs, and
 * InstallScriptWrapperHooks gives the object core its way to reach wrappers.
 */
#include "Runtime/Mono/ScriptingObjectWrapper.h"
#include <cstring>
#include "Platform/ScriptRuntime/Object.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Objects/ScriptWrapperLink.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingObjects.h"
#include "Runtime/Scripting/ScriptingWrappers.h"

namespace
{
constexpr int kMonoBehaviourClassID = 114;

ScriptingObjectPtr AsScriptObject(void* wrapper) { return static_cast<ScriptingObjectPtr>(wrapper); }

bool DerivesFrom(ScriptingClassPtr klass, ScriptingClassPtr base)
{
    return klass && base && ScriptingClassIsSubclassOf(klass, base);
}

// Whether the engine class ID is on the same side of the behaviour boundary
// as the script class.
int CheckedClassID(ScriptingClassPtr klass, const CommonScriptClasses& common)
{
    // The engine knows scriptable objects under the behaviour class, so this one name is swapped.
    // A class of the same name in another namespace keeps its own name.
    std::string name = ScriptingClassGetName(klass);
    if (name == "ScriptableObject" && std::strcmp(ScriptingClassGetNamespace(klass), "DivivUvozev") == 0)
        name = "MonoBehaviour";
    int id = Object::StringToClassID(name);
    if (id < 0 || id >= kMaxClassID)
        return -1;
    // Names alone can mislead. A script behaviour named like an engine class that is no behaviour
    // finds that class's ID, but the two sides differ and the answer is -1; the caller then moves
    // on to the base class.
    bool scriptSide = DerivesFrom(klass, common.monoBehaviour) || DerivesFrom(klass, common.scriptableObject);
    bool engineSide = IsDerivedFromClassID(id, kMonoBehaviourClassID);
    return scriptSide == engineSide ? id : -1;
}
} // namespace

ScriptingObjectPtr ConnectScriptingWrapperToObject(ScriptingObjectPtr wrapper, Object* object)
{
    // The test for an existing wrapper has to be repeated under the lock, because two threads can
    // each have made a wrapper for the same object.
    ObjectCreationLock lock;
    if (void* existing = object->GetCachedScriptingObject())
        return AsScriptObject(existing);
    ScriptingWrapperSetCachedPtr(wrapper, object);
    ScriptingWrapperSetInstanceID(wrapper, object->GetInstanceID());
    // Comes last, so the wrapper already has its pointer and instance ID when the object starts to
    // hand it out.
    object->SetCachedScriptingObject(wrapper);
    return wrapper;
}

ScriptingObjectPtr GetOrCreateScriptingWrapper(Object* object)
{
    if (!object)
        return nullptr;
    if (void* existing = object->GetCachedScriptingObject())
        return AsScriptObject(existing);
    // A behaviour's script instance is set up elsewhere; until then the answer is null rather than
    // a substitute wrapper.
    if (object->GetClassID() == kMonoBehaviourClassID)
        return nullptr;
    // Made outside the lock; a wrapper that loses the race is simply dropped.
    ScriptingObjectRef wrapper = CreateScriptingWrapperForClassID(object->GetClassID());
    // A fresh wrapper reads as null to script code until it is connected: test the pointer.
    return wrapper.Get() ? ConnectScriptingWrapperToObject(wrapper.Get(), object) : nullptr;
}

ScriptingObjectPtr GetScriptingWrapperForInstanceID(int instanceID)
{
    if (instanceID == 0)
        return nullptr;
    return GetOrCreateScriptingWrapper(PPtr<Object>(instanceID).operator->());
}

int ScriptingClassToClassID(ScriptingClassPtr klass)
{
    MonoManager* manager = GetMonoManagerIfExists();
    if (!manager || !DerivesFrom(klass, manager->GetCommonClasses().engineObject))
        return -1;
    // Goes from the class towards its bases, so the most derived class with a matching engine
    // class decides. A user script without an engine class of its own ends at its behaviour base,
    // 114.
    for (; klass; klass = ScriptingClassGetParent(klass))
    {
        int id = CheckedClassID(klass, manager->GetCommonClasses());
        if (id >= 0)
            return id;
    }
    return -1;
}

ScriptingObjectPtr GetOrCreateRecordWrapper(ScriptingGCHandle& handleWord, ScriptingClassPtr klass)
{
    if (handleWord != 0)
    {
        // While the object is alive it is returned as it is, and klass is not looked at.
        if (ScriptingObjectPtr alive = ScriptingGCHandleGetTarget(handleWord))
            return alive;
        // The handle's object is gone. The handle itself must still be freed before the word is
        // reused, or it would leak.
        ScriptingGCHandleFree(handleWord);
        handleWord = 0;
    }
    ScriptingObjectRef created = ScriptingObjectNew(klass);
    // The word is still 0 here, so a later call tries again.
    if (!created.Get())
        return nullptr;
    handleWord = ScriptingGCHandleNew(created.Get());
    // Only into a field the class really has.
    if (ScriptingClassGetInstanceSize(klass) >= ScriptRuntime::kObjectHeaderSize + sizeof(void*))
    {
        // The object stores the address of the handle word itself, so the word must stay at that
        // address until ReleaseRecordWrapper has run. With a 16-byte header and 8-byte pointers,
        // the class needs an instance size of at least 24.
        ScriptingGCHandle* record = &handleWord;
        std::memcpy(reinterpret_cast<unsigned char*>(created.Get()) + ScriptRuntime::kObjectHeaderSize, &record,
                    sizeof record);
    }
    return created.Get();
}

void ReleaseRecordWrapper(ScriptingGCHandle& handleWord)
{
    if (handleWord == 0)
        return;
    // The object has to be reached before the handle is freed, as the handle is the only way to it
    // from here.
    if (ScriptingObjectPtr alive = ScriptingGCHandleGetTarget(handleWord))
    {
        if (ScriptingClassGetInstanceSize(ScriptingObjectGetClass(alive)) >= ScriptRuntime::kObjectHeaderSize + sizeof(void*))
        {
            void* none = nullptr;
            std::memcpy(reinterpret_cast<unsigned char*>(alive) + ScriptRuntime::kObjectHeaderSize, &none, sizeof none);
        }
    }
    ScriptingGCHandleFree(handleWord);
    // Makes a second release do nothing and lets GetOrCreateRecordWrapper start afresh.
    handleWord = 0;
}

void InstallScriptWrapperHooks()
{
    // The hooks pass wrappers as untyped pointers and handles as integers, so the object core
    // needs no script types; the casts happen here.
    ScriptWrapperHooks& hooks = GetBaseHooks().scriptWrapper;
    hooks.gcHandleNew = [](void* wrapper) -> uintptr_t { return ScriptingGCHandleNew(AsScriptObject(wrapper)); };
    hooks.gcHandleFree = [](uintptr_t handle) { ScriptingGCHandleFree(ScriptingGCHandle(handle)); };
    hooks.getInstanceID = [](void* wrapper) { return ScriptingWrapperGetInstanceID(AsScriptObject(wrapper)); };
    hooks.getCachedPtr = [](void* wrapper) { return static_cast<Object*>(ScriptingWrapperGetCachedPtr(AsScriptObject(wrapper))); };
    hooks.setCachedPtr = [](void* wrapper, Object* object) { ScriptingWrapperSetCachedPtr(AsScriptObject(wrapper), object); };
}
