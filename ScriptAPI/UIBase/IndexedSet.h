#pragma once
// DivivUvozev.UI.Collections.IndexedSet<T>: an ordered set with constant-time
// add, remove and membership test and index access. Removal moves the last
// element into the freed place, so order holds only until the first removal.
// It cannot be enumerated or inserted into at a position: callers index it.
// The index is an open-addressing table of raw keys: the list holds the
// references, and clearing frees nothing but the elements.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>
#include <sparsehash/dense_hash_map>
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace DivivUvozev::UI::Collections
{
// How the set tells elements apart. Script references: by identity, keyed by
// the object's address. Other element types name their Key (a pointer) and
// give KeyOf, HashKey and KeysEqual; keys 0 and 1 are the table's own marks.
template <class T>
struct IndexedSetKey
{
    using Key = typename T::Key;
    static Key KeyOf(const T& value) { return value.key(); }
    std::size_t operator()(Key key) const { return T::HashKey(key); }
    bool operator()(Key a, Key b) const { return T::KeysEqual(a, b); }
};
template <class T>
struct IndexedSetKey<Ref<T>>
{
    using Key = const void*;
    static Key KeyOf(const Ref<T>& value) { return value.Get(); }
    std::size_t operator()(Key key) const { return std::hash<Key>()(key); }
    bool operator()(Key a, Key b) const { return a == b; }
};

template <class T>
class IndexedSet
{
    using KeyTraits = IndexedSetKey<T>;
    using Key = typename KeyTraits::Key;

public:
    IndexedSet()
    {
        m_Dictionary.set_empty_key(Key(nullptr));
        m_Dictionary.set_deleted_key(reinterpret_cast<Key>(std::uintptr_t(1)));
    }

    // -1 for an element not in the set (none included).
    int IndexOf(const T& item) const
    {
        Key key = KeyTraits::KeyOf(item);
        if (!IsKey(key))
            return -1;
        auto found = m_Dictionary.find(key);
        return found == m_Dictionary.end() ? -1 : found->second;
    }
    [[noreturn]] void Insert(int, const T&)
    {
        ScriptRuntime::Raise<System::NotSupportedException>(
            "Random Insertion is semantically invalid, since this structure does not guarantee ordering.");
    }
    void RemoveAt(int index)
    {
        CheckIndex(index);
        m_Dictionary.erase(KeyTraits::KeyOf(m_List[index]));
        int last = Count() - 1;
        if (index != last)
        {
            m_List[index] = std::move(m_List[last]);
            m_Dictionary[KeyTraits::KeyOf(m_List[index])] = index;
        }
        m_List.pop_back();
    }
    const T& operator[](int index) const
    {
        CheckIndex(index);
        return m_List[index];
    }
    // The indexer's setter: value takes the old element's place.
    void Set(int index, T value)
    {
        CheckIndex(index);
        CheckKey(KeyTraits::KeyOf(value));
        m_Dictionary.erase(KeyTraits::KeyOf(m_List[index]));
        m_List[index] = std::move(value);
        m_Dictionary[KeyTraits::KeyOf(m_List[index])] = index;
    }
    int Count() const { return static_cast<int>(m_List.size()); }
    bool IsReadOnly() const { return false; }

    // None cannot be a member: it raises, as the index's null key does.
    void Add(T item)
    {
        Key key = KeyTraits::KeyOf(item);
        CheckKey(key);
        if (m_Dictionary.count(key))
            return;
        m_List.push_back(std::move(item));
        m_Dictionary[key] = Count() - 1;
    }
    // Keeps the table's size, so a steady frame allocates nothing.
    void Clear()
    {
        m_List.clear();
        m_Dictionary.clear_no_resize();
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    // The elements in order into array from arrayIndex on; raises when they do not fit.
    void CopyTo(System::ArrayOf<T> array, int arrayIndex) const
    {
        if (!array.Get())
            ScriptRuntime::Raise<System::ArgumentNullException>("Value cannot be null.");
        if (arrayIndex < 0 || arrayIndex > array.Count() - Count())
            ScriptRuntime::Raise<System::ArgumentException>("Destination array was not long enough.");
        for (int i = 0; i < Count(); ++i)
            array[arrayIndex + i] = m_List[i];
    }
    bool Remove(const T& item)
    {
        int index = IndexOf(item);
        if (index < 0)
            return false;
        RemoveAt(index);
        return true;
    }
    [[noreturn]] void GetEnumerator() const
    {
        ScriptRuntime::Raise<System::NotImplementedException>("The method or operation is not implemented.");
    }
    // Tests the element moved into a freed place before going on.
    template <class Predicate>
    void RemoveAll(Predicate&& match)
    {
        int i = 0;
        while (i < Count())
        {
            if (match(m_List[i]))
                RemoveAt(i);
            else
                ++i;
        }
    }
    // comparison(a, b) answers negative, zero or positive, as a script comparison does.
    template <class Comparison>
    void Sort(Comparison&& comparison)
    {
        std::sort(m_List.begin(), m_List.end(), [&](const T& a, const T& b) { return comparison(a, b) < 0; });
        Reindex();
    }
    // Sorts by the rule Sort uses for comparison(a, b) = sortKey(a) - sortKey(b),
    // with each item's key computed once; neither keeps equal keys in order.
    // The scratch vector of (key, item) keeps its capacity for the next call.
    template <class SortKey, class K>
    void SortByKey(SortKey&& sortKey, std::vector<std::pair<K, T>>& scratch)
    {
        scratch.clear();
        for (T& item : m_List)
            scratch.emplace_back(sortKey(item), std::move(item));
        std::sort(scratch.begin(), scratch.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (size_t i = 0; i < scratch.size(); ++i)
            m_List[i] = std::move(scratch[i].second);
        scratch.clear();
        Reindex();
    }

private:
    // Each item's index after the list was reordered.
    void Reindex()
    {
        for (int i = 0; i < Count(); ++i)
            m_Dictionary[KeyTraits::KeyOf(m_List[i])] = i;
    }
    static bool IsKey(Key key) { return reinterpret_cast<std::uintptr_t>(key) > 1; }
    static void CheckKey(Key key)
    {
        if (!IsKey(key))
            ScriptRuntime::Raise<System::ArgumentNullException>("Value cannot be null.");
    }
    void CheckIndex(int index) const
    {
        if (index < 0 || index >= Count())
            ScriptRuntime::Raise<System::ArgumentOutOfRangeException>("Index was out of range.");
    }

    std::vector<T> m_List;
    google::dense_hash_map<Key, int32_t, KeyTraits, KeyTraits> m_Dictionary;
};
} // namespace DivivUvozev::UI::Collections
