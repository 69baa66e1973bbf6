#pragma once
// System.Collections.Generic.Dictionary<string, V>: keys compared by their
// text (ordinal, case-sensitive), entries enumerated in insertion order. A
// null key raises ArgumentNullException. The entries sit in one native
// vector inside the dictionary, walked for the collector, so a table is one
// enrolled object and one block however many entries it holds.
#include <mutex>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Generic.h"
#include "Platform/ScriptRuntime/New.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/String.h"

namespace System::Collections::Generic
{
class KeyNotFoundException : public SystemException
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<KeyNotFoundException>& builder);
};

template <class K, class V>
class Dictionary final : public Object
{
    static_assert(std::is_same_v<K, Ref<String>>, "keys are strings");
    static_assert(IsRef<V>::value, "values are references, which the collector's walk visits");

public:
    using Entry = std::pair<K, V>;

    // Walks the entries in insertion order, each read as a (key, value) pair.
    class Iterator
    {
    public:
        Iterator(const Dictionary* table, int32_t index) : m_Table(table), m_Index(index) {}
        Entry operator*() const { return m_Table->m_Entries[std::size_t(m_Index)]; }
        Iterator& operator++()
        {
            ++m_Index;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_Index != other.m_Index; }
        bool operator==(const Iterator& other) const { return m_Index == other.m_Index; }

    private:
        const Dictionary* m_Table;
        int32_t m_Index;
    };

    int32_t Count() const { return _count; }
    // KeyNotFoundException for a missing key.
    const V& operator[](const K& key) const
    {
        const int32_t found = Find(key);
        if (found < 0)
            ScriptRuntime::Raise<KeyNotFoundException>("The given key was not present in the dictionary.");
        return m_Entries[std::size_t(found)].second;
    }
    // Replaces the value of a key already present, in its place.
    void Set(const K& key, V value)
    {
        const int32_t found = Find(key);
        if (found >= 0)
        {
            m_Entries[std::size_t(found)].second = std::move(value);
            ++_version;
        }
        else
            Append(key, std::move(value));
    }
    // ArgumentException for a key already present.
    void Add(const K& key, V value)
    {
        if (Find(key) >= 0)
            ScriptRuntime::Raise<ArgumentException>("An element with the same key already exists in the dictionary.");
        Append(key, std::move(value));
    }
    bool ContainsKey(const K& key) const { return Find(key) >= 0; }
    bool TryGetValue(const K& key, V& value) const
    {
        const int32_t found = Find(key);
        if (found >= 0)
            value = m_Entries[std::size_t(found)].second;
        return found >= 0;
    }
    bool Remove(const K& key)
    {
        const int32_t found = Find(key);
        if (found < 0)
            return false;
        m_Entries.erase(m_Entries.begin() + found);
        --_count;
        ++_version;
        RebuildIndex(std::int32_t(m_Slots.size()));
        return true;
    }
    // Room for `capacity` entries without growing.
    void Reserve(int32_t capacity)
    {
        if (capacity > 0)
            m_Entries.reserve(std::size_t(capacity));
    }

    // Enumeration, in insertion order.
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, _count); }

    int32_t _count = 0;
    int32_t _version = 0;

private:
    static std::u16string_view Checked(const K& key)
    {
        if (!key.Get())
            ScriptRuntime::Raise<ArgumentNullException>("Value cannot be null.\nParameter name: key");
        return key->View();
    }
    // Up to kScanned entries are found by comparing their keys in turn; a
    // larger table keeps an index of entry numbers, open-addressed by the
    // key's hash (-1 empty), at most half full.
    static constexpr int32_t kScanned = 8;
    static std::size_t HashOf(std::u16string_view text) { return std::hash<std::u16string_view>{}(text); }

    int32_t Find(const K& key) const
    {
        const std::u16string_view text = Checked(key);
        if (m_Slots.empty())
        {
            for (int32_t i = 0; i < _count; ++i)
                if (KeyText(i) == text)
                    return i;
            return -1;
        }
        const std::size_t mask = m_Slots.size() - 1;
        for (std::size_t slot = HashOf(text) & mask;; slot = (slot + 1) & mask)
        {
            const int32_t entry = m_Slots[slot];
            if (entry < 0 || KeyText(entry) == text)
                return entry;
        }
    }
    void Index(int32_t entry)
    {
        const std::size_t mask = m_Slots.size() - 1;
        std::size_t slot = HashOf(KeyText(entry)) & mask;
        while (m_Slots[slot] >= 0)
            slot = (slot + 1) & mask;
        m_Slots[slot] = entry;
    }
    // An index of `slots` (a power of two, or none below kScanned entries) over the entries.
    void RebuildIndex(int32_t slots)
    {
        m_Slots.clear();
        if (_count <= kScanned)
            return;
        while (slots < 2 * _count)
            slots = slots ? slots * 2 : 4 * kScanned;
        m_Slots.assign(std::size_t(slots), -1);
        for (int32_t i = 0; i < _count; ++i)
            Index(i);
    }
    std::u16string_view KeyText(int32_t entry) const { return m_Entries[std::size_t(entry)].first->View(); }
    void Append(const K& key, V value)
    {
        if (m_Entries.size() == m_Entries.capacity())
            m_Entries.reserve(m_Entries.empty() ? 4 : 2 * m_Entries.size());
        m_Entries.emplace_back(key, std::move(value));
        ++_count;
        ++_version;
        if (2 * _count > std::int32_t(m_Slots.size()))
            RebuildIndex(std::int32_t(m_Slots.size()));
        else
            Index(_count - 1);
    }

    friend struct ScriptRuntime::ClassOfImpl<Dictionary>;

    std::vector<Entry> m_Entries;  // insertion order; _count of them
    std::vector<int32_t> m_Slots;
};
} // namespace System::Collections::Generic

namespace ScriptRuntime
{
// The open class "Dictionary`2" of the core image.
Class& DictionaryDefinitionClass();

template <class K, class V>
struct ClassOfImpl<System::Collections::Generic::Dictionary<K, V>>
{
    static Class* Get()
    {
        using D = System::Collections::Generic::Dictionary<K, V>;
        return GenericInstanceClass<D, K, V>(DictionaryDefinitionClass(), ClassOf<System::Object>(),
                                             [](ClassBuilder<D>& b) {
                                                 b.Field("_count", &D::_count, kFieldPrivate)
                                                     .Field("_version", &D::_version, kFieldPrivate)
                                                     .template NativeMembers<&D::m_Entries>();
                                             });
    }
};
} // namespace ScriptRuntime
