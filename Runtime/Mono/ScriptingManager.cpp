/*
 * Keeps the shared method caches and the two tables that translate between engine class IDs and
 * script classes. Caches are found and registered by key under one mutex, and the map owns one
 * reference to each cache it holds. RebuildClassIDToScriptingClass fills both tables in one pass
 * over the engine classes; until it has run, lookups in either direction find nothing.
 */
#include "Runtime/Mono/ScriptingManager.h"
#include <algorithm>
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingObjects.h"

ScriptingManager::ScriptingManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    SetManagerPtrInContext(ManagerContext::kMonoManager, this);
}

ScriptingManager::~ScriptingManager()
{
    // Gives up the map's reference only. A cache with other holders survives the manager, and the
    // delete falls to whoever drops the last reference.
    for (auto& [hash, cache] : m_ScriptCaches)
        if (cache->refCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
            delete cache;
}

MonoScriptCache* ScriptingManager::FindScriptCache(uint32_t keyHash, const std::string& key)
{
    MutexLock lock(m_ScriptCacheMutex);
    // The hash only narrows the search to a range; the key text decides, as two different keys may
    // share a hash.
    auto [first, last] = m_ScriptCaches.equal_range(keyHash);
    for (auto it = first; it != last; ++it)
        if (it->second->key == key)
            return it->second;
    return nullptr;
}

MonoScriptCache* ScriptingManager::RegisterScriptCache(MonoScriptCache* cache)
{
    MutexLock lock(m_ScriptCacheMutex);
    auto [first, last] = m_ScriptCaches.equal_range(cache->keyHash);
    // Looked up again under the lock, since another thread may have registered the same key after
    // the caller's FindScriptCache came back empty. The caller must go on with the returned cache,
    // which may not be its own.
    for (auto it = first; it != last; ++it)
        if (it->second->key == cache->key)
            return it->second;
    // The count is not raised: the map takes over the reference the builder already holds.
    m_ScriptCaches.emplace(cache->keyHash, cache);
    return cache;
}

void ScriptingManager::ReleaseScriptCache(MonoScriptCache* cache)
{
    bool dropLastReference = false;
    {
        MutexLock lock(m_ScriptCacheMutex);
        if (cache->refCount.load() > 1)
            return;
        // A cache that never got into the map still holds its builder's reference.
        dropLastReference = true;
        auto [first, last] = m_ScriptCaches.equal_range(cache->keyHash);
        // Compared by address, not by key: an unregistered duplicate must not erase the registered
        // cache that has the same key.
        for (auto it = first; it != last; ++it)
            if (it->second == cache)
            {
                m_ScriptCaches.erase(it);
                break;
            }
    }
    // Done after the mutex is released, so the cache's destructor does not run under the lock.
    if (dropLastReference && cache->refCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete cache;
}

ScriptingClassPtr FindScriptClassForClassID(int classID, ScriptingClassPtr engineObjectClass)
{
    if (!engineObjectClass)
        return nullptr;
    const char* name = Object::ClassIDToString(classID).c_str();
    ScriptingClassPtr found = FindScriptingClass("DivivUvozev.dll", "DivivUvozev", name);
    if (!found)
        found = FindScriptingClass("DivivUvozev.dll", "DivivUvozev.Audio", name);
    return found && ScriptingClassIsSubclassOf(found, engineObjectClass) ? found : nullptr;
}

void ScriptingManager::RebuildClassIDToScriptingClass()
{
    std::vector<int> classIDs;
    Object::FindAllDerivedClasses(Object::kClassID, classIDs, false);
    int largest = classIDs.empty() ? 0 : *std::max_element(classIDs.begin(), classIDs.end());
    // Sized by the largest ID, not by the number of classes: IDs 1, 4 and 114 need 115 entries,
    // and the gaps stay null.
    m_ClassIDToClass.assign(largest + 1, nullptr);
    m_ClassToClassID.clear();

    ScriptingClassPtr root = FindScriptingClass("DivivUvozev.dll", "DivivUvozev", "Object");
    for (int classID : classIDs)
    {
        ScriptingClassPtr own = FindScriptClassForClassID(classID, root);
        ScriptingClassPtr entry = own;
        // Climbs to the nearest base with a script class and stops before ID 0, so a class with no
        // closer match keeps a null entry.
        for (int base = Object::GetSuperClassID(classID); !entry && base > 0; base = Object::GetSuperClassID(base))
            entry = FindScriptClassForClassID(base, root);
        m_ClassIDToClass[classID] = entry;
        // Only a class's own match goes into the reverse table; an inherited one would make
        // several IDs compete for the same script class.
        if (own)
            m_ClassToClassID.emplace_back(own, classID);
    }

    auto byClass = [](const auto& a, const auto& b) { return std::less<>()(a.first, b.first); };
    // Stable, so that among IDs with the same script class the one listed first in classIDs stays
    // in front and is the one unique keeps.
    std::stable_sort(m_ClassToClassID.begin(), m_ClassToClassID.end(), byClass);
    auto sameClass = [](const auto& a, const auto& b) { return a.first == b.first; };
    m_ClassToClassID.erase(std::unique(m_ClassToClassID.begin(), m_ClassToClassID.end(), sameClass),
                           m_ClassToClassID.end());
}

int ScriptingManager::ClassIDForScriptingClass(ScriptingClassPtr klass) const
{
    // Must use the same ordering as the sort in the rebuild. lower_bound gives the first entry not
    // below klass, which may be another class, hence the equality test.
    auto it = std::lower_bound(m_ClassToClassID.begin(), m_ClassToClassID.end(), klass,
                               [](const auto& entry, ScriptingClassPtr k) { return std::less<>()(entry.first, k); });
    return it != m_ClassToClassID.end() && it->first == klass ? it->second : -1;
}

ScriptingObjectRef ScriptingManager::NewObjectOfClass(ScriptingClassPtr klass) const
{
    return klass ? ScriptingObjectNew(klass) : nullptr;
}
