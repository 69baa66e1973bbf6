#pragma once
// The engine's view of the script side: the script assets in use, the common
// script classes, the class-ID to script-class table (one array index, with
// the nearest base's class for IDs that have none of their own) and its
// reverse (binary search, own classes only). MonoManager is the registered
// class; this base has no class ID.
#include <map>
#include <string>
#include <utility>
#include "Runtime/Base/Mutex.h"
#include <vector>
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Mono/CommonScriptClasses.h"
#include "Runtime/Mono/MonoScriptSet.h"
#include "Runtime/Scripting/ScriptingTypes.h"

class MonoScriptCache;

class ScriptingManager : public GlobalGameManager
{
public:
    ScriptingManager(MemoryLabel label, ObjectCreationMode mode);
    ~ScriptingManager() override;

    const CommonScriptClasses& GetCommonClasses() const { return m_CommonClasses; }
    // Null for IDs outside the table.
    ScriptingClassPtr ClassIDToScriptingClass(int classID) const
    {
        return unsigned(classID) < m_ClassIDToClass.size() ? m_ClassIDToClass[classID] : nullptr;
    }
    // Exactly that class (no base walk), or -1.
    int ClassIDForScriptingClass(ScriptingClassPtr klass) const;
    virtual void RebuildClassIDToScriptingClass();
    ScriptingObjectRef NewObjectOfClass(ScriptingClassPtr klass) const;

    MonoScriptSet& GetScripts() { return m_Scripts; }

    // The shared method caches, one per class key. Keys are compared by their
    // text, so classes whose key hashes collide keep caches of their own.
    // Safe to use from the loading thread as well.
    MonoScriptCache* FindScriptCache(uint32_t keyHash, const std::string& key);
    // The cache registered under the argument's key: an earlier one, or the argument.
    MonoScriptCache* RegisterScriptCache(MonoScriptCache* cache);
    // Erases and releases the cache once only the map's reference is left.
    void ReleaseScriptCache(MonoScriptCache* cache);

protected:
    MonoScriptSet m_Scripts;
    CommonScriptClasses m_CommonClasses;
    std::vector<ScriptingClassPtr> m_ClassIDToClass;
    std::vector<std::pair<ScriptingClassPtr, int>> m_ClassToClassID;  // sorted by class address
    Mutex m_ScriptCacheMutex;
    std::multimap<uint32_t, MonoScriptCache*> m_ScriptCaches;
};

// The engine class's own script class: its registered name in "DivivUvozev"
// or "DivivUvozev.Audio", counted only when it derives from the engine's
// Object script class.
ScriptingClassPtr FindScriptClassForClassID(int classID, ScriptingClassPtr engineObjectClass);
