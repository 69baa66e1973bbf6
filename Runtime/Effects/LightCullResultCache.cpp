/*
 * Remembers the results of recent light culls in a set of entries, with Find matching keys byte
 * for byte and Store replacing the least recently used entry.
 */
#include "Runtime/Effects/LightCullResultCache.h"

#include <cstring>

static_assert(sizeof(LightCullKey) == sizeof(Plane) * LightCullKey::kMaxPlanes + sizeof(Matrix4x4f) +
                                          3 * sizeof(Vector3f) + 7 * sizeof(float) + sizeof(std::uint64_t),
              "compared byte for byte: no padding");

const ActiveLights* LightCullResultCache::Find(const LightCullKey& key)
{
    for (Entry& entry : m_Entries)
        if (entry.lastUse != 0 && std::memcmp(&entry.key, &key, sizeof(LightCullKey)) == 0)
        {
            entry.lastUse = ++m_Uses;
            return &entry.result;
        }
    return nullptr;
}

void LightCullResultCache::Store(const LightCullKey& key, const ActiveLights& result)
{
    // Unused entries have lastUse 0 and so are filled first. A result pointer from Find shows
    // other content once its entry is overwritten here.
    Entry* oldest = &m_Entries[0];
    for (Entry& entry : m_Entries)
        if (entry.lastUse < oldest->lastUse)
            oldest = &entry;
    oldest->key = key;
    oldest->result = result;
    oldest->lastUse = ++m_Uses;
}
