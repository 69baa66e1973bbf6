#pragma once
// System.Collections.Generic.SortedDictionary<K, V>: entries enumerated in
// ascending key order, one entry per key. Add raises ArgumentException for
// a key already present. Values are not registered with the collector: a
// held reference can only keep its object alive longer.
#include <map>
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Generic.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace System::Collections::Generic
{
template <class K, class V>
class SortedDictionary final : public Object
{
public:
    int32_t Count() const { return static_cast<int32_t>(m_Entries.size()); }
    void Add(const K& key, V value)
    {
        if (!m_Entries.emplace(key, std::move(value)).second)
            ScriptRuntime::Raise<ArgumentException>("An element with the same key already exists in the dictionary.");
    }
    bool ContainsKey(const K& key) const { return m_Entries.count(key) != 0; }
    void Clear() { m_Entries.clear(); }

    // Ascending key order.
    auto begin() const { return m_Entries.begin(); }
    auto end() const { return m_Entries.end(); }

private:
    std::map<K, V> m_Entries;
};
} // namespace System::Collections::Generic

namespace ScriptRuntime
{
// The open class "SortedDictionary`2" of the core image.
Class& SortedDictionaryDefinitionClass();

template <class K, class V>
struct ClassOfImpl<System::Collections::Generic::SortedDictionary<K, V>>
{
    static Class* Get()
    {
        using D = System::Collections::Generic::SortedDictionary<K, V>;
        return GenericInstanceClass<D, K, V>(SortedDictionaryDefinitionClass(), ClassOf<System::Object>(),
                                             [](ClassBuilder<D>&) {});
    }
};
} // namespace ScriptRuntime
