#pragma once
// The table of names that goes with an avatar or controller blob: name ID
// (the CRC-32 under which a name appears in the blob) to name, ascending by
// ID. It is filled only by reading: a read replaces the contents, and of
// several entries with one ID the first read stays.
#include "Runtime/Core/Memory/EngineString.h"
#include "Runtime/Core/Serialize/SerializeTraits.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace dozivar
{
// The stored pairs: a counted array recorded as a "map".
struct NameTablePairs
{
    std::vector<std::pair<std::uint32_t, EngineString>> pairs;
};
} // namespace dozivar

template<>
struct SerializeTraits<dozivar::NameTablePairs>
{
    static const char* GetTypeString() { return "map"; }
    template<class TransferFunction> static void Transfer(dozivar::NameTablePairs& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data.pairs, 0);
    }
    static constexpr bool kIsBasic = false;
    static constexpr bool kMayHoldReferences = false;
    static constexpr std::size_t kMinimumSize = 4;
};

namespace dozivar
{
class NameTable
{
public:
    using Entries = std::map<std::uint32_t, EngineString>;

    // The name of id; the empty string for an ID the table does not hold.
    const EngineString& Find(std::uint32_t id) const;
    // Keeps the name already held for id, if any.
    void Insert(std::uint32_t id, const EngineString& name) { m_Entries.emplace(id, name); }
    void Clear() { m_Entries.clear(); }
    const Entries& GetEntries() const { return m_Entries; }

    // The stored form: a count, then (ID, name) pairs in ascending ID order.
    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        NameTablePairs stored;
        if constexpr (!TransferFunction::IsReading())
            stored.pairs.assign(m_Entries.begin(), m_Entries.end());
        transfer.Transfer(stored, "m_TOS");
        if constexpr (TransferFunction::IsReading())
        {
            m_Entries.clear();
            for (auto& [id, name] : stored.pairs)
                m_Entries.emplace(id, std::move(name));
        }
    }

private:
    Entries m_Entries;
    EngineString m_NoName;  // what Find answers for an ID not held
};
} // namespace dozivar
