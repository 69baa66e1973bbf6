#pragma once
// System.Collections.Generic.Dictionary<string, V>: keys compared by their
// text (ordinal, case-sensitive), entries enumerated in insertion order. A
// null key raises ArgumentNullException. Keys and values sit in registered
// arrays, so values of any reference type (object included) are seen by
// the collector.
#include <mutex>
#include <string>
#include <unordered_map>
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
        m_Index.clear();
        for (int32_t i = 0; i < _count; ++i)
            m_Index.emplace(std::u16string(_keys[i]->View()), i);
        return true;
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
    int32_t Find(const K& key) const
    {
        auto it = m_Index.find(Checked(key)); // looked up by view: no copy of the key
        return it == m_Index.end() ? -1 : it->second;
    }
    void Append(const K& key, V value)
    {
        const int32_t capacity = _keys.IsNull() ? 0 : static_cast<int32_t>(_keys.Length());
        if (_count == capacity)
        {
            const int32_t grown = capacity ? capacity * 2 : 4;
            ArrayOf<K> keys = ArrayOf<K>::New(grown);
            ArrayOf<V> values = ArrayOf<V>::New(grown);
            for (int32_t i = 0; i < _count; ++i)
            {
                keys[i] = std::move(_keys[i]);
                values[i] = std::move(_values[i]);
            }
            _keys = std::move(keys);
            _values = std::move(values);
        }
        m_Index.emplace(std::u16string(key->View()), _count);
        _keys[_count] = key;
        _values[_count] = std::move(value);
        ++_count;
        ++_version;
    }

    struct KeyHash
    {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>{}(text); }
    };
    std::unordered_map<std::u16string, int32_t, KeyHash, std::equal_to<>> m_Index;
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
