/*
 * Keeps one name per shader instance ID and, derived from it, a multimap from name to shader. Add
 * changes the first and rebuilds the second at once, so that Find, which reads just the second,
 * sees the new entry.
 */
#include "Runtime/Materials/NameToObjectMap.h"

#include "Runtime/Materials/Shader.h"

namespace
{
}

bool NameToObjectMap::Add(Shader* shader, const EngineString& name)
{
    // emplace leaves a stored name alone, so adding a shader again under another name returns
    // false and changes nothing.
    if (!shader || !m_ObjectToName.emplace(shader->GetInstanceID(), name).second)
        return false;
    RebuildNameToObjects();
    return true;
}

Shader* NameToObjectMap::Find(const EngineString& name) const
{
    Shader* found = nullptr;
    auto [begin, end] = m_NameToObjects.equal_range(name);
    for (auto it = begin; it != end; ++it)
    {
        Shader* shader = it->second;
        if (!shader)
            continue;
        if (!found || shader->GetHideFlags() != kHideAndDontSave)
            found = shader;
    }
    return found;
}

void NameToObjectMap::RebuildNameToObjects()
{
    m_NameToObjects.clear();
    for (const auto& [instanceID, name] : m_ObjectToName)
        m_NameToObjects.emplace(name, PPtr<Shader>(instanceID));
}
