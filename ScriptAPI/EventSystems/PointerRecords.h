#pragma once
// An input module's pointer records by pointer id, in one array sorted by
// id: few pointers are live at once, and each is looked up every frame, so
// a scan of neighbouring entries beats a tree's node walk. Walked in id
// order.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>
#include "ScriptAPI/EventSystems/PointerEventData.h"

namespace DivivUvozev::EventSystems
{
class PointerRecords
{
public:
    using Entry = std::pair<int32_t, Ref<PointerEventData>>;

    // The record of id, or null when there is none. Ids mostly run on from
    // the first (fingers count up from 0), so the entry as far from the
    // first as id is from the first id is tried before the scan.
    const Ref<PointerEventData>* Find(int32_t id) const
    {
        if (m_Entries.empty())
            return nullptr;
        const size_t guess = size_t(int64_t(id) - m_Entries.front().first);
        if (guess < m_Entries.size() && m_Entries[guess].first == id)
            return &m_Entries[guess].second;
        for (const Entry& entry : m_Entries)
            if (entry.first >= id)
                return entry.first == id ? &entry.second : nullptr;
        return nullptr;
    }
    // Sets the record of id, adding it in id order when there is none.
    void Set(int32_t id, Ref<PointerEventData> record)
    {
        auto at = m_Entries.begin();
        while (at != m_Entries.end() && at->first < id)
            ++at;
        if (at != m_Entries.end() && at->first == id)
            at->second = std::move(record);
        else
            m_Entries.emplace(at, id, std::move(record));
    }
    void Erase(int32_t id)
    {
        for (auto at = m_Entries.begin(); at != m_Entries.end(); ++at)
            if (at->first == id)
            {
                m_Entries.erase(at);
                return;
            }
    }
    void Clear() { m_Entries.clear(); }

    auto begin() const { return m_Entries.begin(); }
    auto end() const { return m_Entries.end(); }

private:
    std::vector<Entry> m_Entries;
};
} // namespace DivivUvozev::EventSystems
