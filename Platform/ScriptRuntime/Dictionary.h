#pragma once
// System.Collections.Generic.Dictionary<string, V>: keys compared by their
// text (ordinal, case-sensitive), entries enumerated in insertion order. A
// null key raises ArgumentNullException. Strings hold no references, so the
// entries need not be registered with the collector when V is a string.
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
    static_assert(std::is_same_v<V, Ref<String>>, "values are strings: other values would need registered slots");

public:
    using Entry = std::pair<K, V>;

    int32_t Count() const { return static_cast<int32_t>(m_Entries.size()); }
    // KeyNotFoundException for a missing key.
    const V& operator[](const K& key) const
    {
        const V* found = Find(key);
        if (!found)
            ScriptRuntime::Raise<KeyNotFoundException>("The given key was not present in the dictionary.");
        return *found;
    }
    // Replaces the value of a key already present, in its place.
    void Set(const K& key, V value)
    {
        if (V* found = Find(key))
            *found = std::move(value);
        else
            Append(key, std::move(value));
    }
    // ArgumentException for a key already present.
    void Add(const K& key, V value)
    {
        if (Find(key))
            ScriptRuntime::Raise<ArgumentException>("An element with the same key already exists in the dictionary.");
        Append(key, std::move(value));
    }
    bool ContainsKey(const K& key) const { return Find(key) != nullptr; }
    bool TryGetValue(const K& key, V& value) const
    {
        const V* found = Find(key);
        if (found)
            value = *found;
        return found != nullptr;
    }
    bool Remove(const K& key)
    {
        auto it = m_Index.find(std::u16string(Checked(key)));
        if (it == m_Index.end())
            return false;
        m_Entries.erase(m_Entries.begin() + it->second);
        m_Index.clear();
        for (size_t i = 0; i < m_Entries.size(); ++i)
            m_Index.emplace(std::u16string(m_Entries[i].first->View()), i);
        return true;
    }

    // Enumeration, in insertion order.
    auto begin() const { return m_Entries.begin(); }
    auto end() const { return m_Entries.end(); }

private:
    static std::u16string_view Checked(const K& key)
    {
        if (!key.Get())
            ScriptRuntime::Raise<ArgumentNullException>("Value cannot be null.\nParameter name: key");
        return key->View();
    }
    const V* Find(const K& key) const
    {
        auto it = m_Index.find(std::u16string(Checked(key)));
        return it == m_Index.end() ? nullptr : &m_Entries[it->second].second;
    }
    V* Find(const K& key) { return const_cast<V*>(std::as_const(*this).Find(key)); }
    void Append(const K& key, V value)
    {
        m_Index.emplace(std::u16string(key->View()), m_Entries.size());
        m_Entries.emplace_back(key, std::move(value));
    }

    std::vector<Entry> m_Entries;
    std::unordered_map<std::u16string, size_t> m_Index;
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
                                             [](ClassBuilder<D>&) {});
    }
};
} // namespace ScriptRuntime
