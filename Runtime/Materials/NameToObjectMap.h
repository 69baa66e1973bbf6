#pragma once
// Shaders by the names their texts declare: one name per shader, as stored,
// and the reverse multimap derived from it after every read. A repeated
// shader in a stored map keeps its first name.
#include "Runtime/Core/Memory/EngineString.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Serialize/SerializeTraits.h"

#include <cstring>
#include <map>
#include <utility>
#include <vector>

class Shader;

// The stored entries: shader and name pairs travelling as a "map".
struct ShaderNameEntries
{
    std::vector<std::pair<PPtr<Shader>, EngineString>> entries;
};

template<>
struct SerializeTraits<ShaderNameEntries>
{
    static const char* GetTypeString() { return "map"; }
    template<class TransferFunction> static void Transfer(ShaderNameEntries& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data.entries, 0);
    }
    static constexpr bool kIsBasic = false;
    static constexpr bool kMayHoldReferences = true;
    static constexpr std::size_t kMinimumSize = 4;
};

class NameToObjectMap
{
public:
    // Bytes over the shorter length, then the shorter first.
    struct NameLess
    {
        bool operator()(const EngineString& a, const EngineString& b) const
        {
            const size_t shorter = a.size() < b.size() ? a.size() : b.size();
            const int order = std::memcmp(a.c_str(), b.c_str(), shorter);
            return order != 0 ? order < 0 : a.size() < b.size();
        }
    };
    using ObjectToName = std::map<int, EngineString>; // by instance ID
    using NameToObjects = std::multimap<EngineString, PPtr<Shader>, NameLess>;

    // True when the shader was not mapped yet.
    bool Add(Shader* shader, const EngineString& name);
    // The last resolved shader of that name that is not hidden and not
    // saved, else the first resolved one; null when none resolves.
    Shader* Find(const EngineString& name) const;
    void RebuildNameToObjects();
    const ObjectToName& GetObjectToName() const { return m_ObjectToName; }

    static const char* GetTypeString() { return "NameToObjectMap"; }
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    ObjectToName m_ObjectToName;
    NameToObjects m_NameToObjects;
};

template<class TransferFunction> void NameToObjectMap::Transfer(TransferFunction& transfer)
{
    ShaderNameEntries stored;
    if constexpr (!TransferFunction::IsReading())
        for (const auto& [instanceID, name] : m_ObjectToName)
            stored.entries.emplace_back(PPtr<Shader>(instanceID), name);
    transfer.Transfer(stored, "m_ObjectToName");
    if constexpr (TransferFunction::IsReading() || TransferFunction::IsRemapPPtrTransfer())
    {
        m_ObjectToName.clear();
        for (const auto& [shader, name] : stored.entries)
            m_ObjectToName.emplace(shader.GetInstanceID(), name);
        RebuildNameToObjects();
    }
}
