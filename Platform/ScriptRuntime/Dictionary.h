#pragma once
// System.Collections.Generic.Dictionary<string, V>: keys compared by their
// text (ordinal, case-sensitive), entries enumerated in insertion order. A
// null key raises ArgumentNullException. Keys and values sit in registered
// arrays, so values of any reference type (object included) are seen by
// the collector.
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

public:
    using Entry = std::pair<K, V>;

    // Walks the entries in insertion order, each read as a (key, value) pair.
    class Iterator
    {
    public:
        Iterator(const Dictionary* table, int32_t index) : m_Table(table), m_Index(index) {}
        Entry operator*() const { return Entry(m_Table->_keys[m_Index], m_Table->_values[m_Index]); }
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
        return _values[found];
    }
    // Replaces the value of a key already present, in its place.
    void Set(const K& key, V value)
    {
        const int32_t found = Find(key);
        if (found >= 0)
        {
            _values[found] = std::move(value);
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
            value = _values[found];
        return found >= 0;
    }
    bool Remove(const K& key)
    {
        const int32_t found = Find(key);
        if (found < 0)
            return false;
        for (int32_t i = found; i + 1 < _count; ++i)
        {
            _keys[i] = std::move(_keys[i + 1]);
            _values[i] = std::move(_values[i + 1]);
        }
        --_count;
        _keys[_count] = K();
        _values[_count] = V();
        ++_version;
        RebuildIndex(std::int32_t(m_Slots.size()));
        return true;
    }
    // Room for `capacity` entries without growing.
    void Reserve(int32_t capacity)
    {
        if (capacity > (_keys.IsNull() ? 0 : static_cast<int32_t>(_keys.Length())))
            Resize(capacity);
    }

    // Enumeration, in insertion order.
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, _count); }

    // Parallel arrays of the entries, registered so the collector sees the values.
    ArrayOf<K> _keys;
    ArrayOf<V> _values;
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
                if (_keys[i]->View() == text)
                    return i;
            return -1;
        }
        const std::size_t mask = m_Slots.size() - 1;
        for (std::size_t slot = HashOf(text) & mask;; slot = (slot + 1) & mask)
        {
            const int32_t entry = m_Slots[slot];
            if (entry < 0 || _keys[entry]->View() == text)
                return entry;
        }
    }
    void Index(int32_t entry)
    {
        const std::size_t mask = m_Slots.size() - 1;
        std::size_t slot = HashOf(_keys[entry]->View()) & mask;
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
    void Resize(int32_t capacity)
    {
        ArrayOf<K> keys = ArrayOf<K>::New(capacity);
        ArrayOf<V> values = ArrayOf<V>::New(capacity);
        for (int32_t i = 0; i < _count; ++i)
        {
            keys[i] = std::move(_keys[i]);
            values[i] = std::move(_values[i]);
        }
        _keys = std::move(keys);
        _values = std::move(values);
    }
    void Append(const K& key, V value)
    {
        const int32_t capacity = _keys.IsNull() ? 0 : static_cast<int32_t>(_keys.Length());
        if (_count == capacity)
            Resize(capacity ? capacity * 2 : 4);
        _keys[_count] = key;
        _values[_count] = std::move(value);
        ++_count;
        ++_version;
        if (2 * _count > std::int32_t(m_Slots.size()))
            RebuildIndex(std::int32_t(m_Slots.size()));
        else
            Index(_count - 1);
    }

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
                                                 b.Field("_keys", &D::_keys, kFieldPrivate)
                                                     .Field("_values", &D::_values, kFieldPrivate)
                                                     .Field("_count", &D::_count, kFieldPrivate)
                                                     .Field("_version", &D::_version, kFieldPrivate);
                                             });
    }
};
} // namespace ScriptRuntime
