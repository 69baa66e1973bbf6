#pragma once
// System.Collections.Generic.List<T>: _items (the item array), _size and
// _version, in that order, as the serializer reads them. Its class is made
// on first use and belongs to the core image under the name "List`1".
#include <mutex>
#include <type_traits>
#include <utility>
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/Registration.h"

namespace System
{
struct DateTime;
struct TimeSpan;
} // namespace System

namespace System::Collections::Generic
{
// Records of plain data (no references, not one of the binary formatter's
// primitives, whose arrays it writes whole) need no emptying of freed
// slots: nothing reads a slot past the count before writing it.
template <class T>
inline constexpr bool kSlotsNeedNoClearing = std::is_class_v<T> && std::is_trivially_copyable_v<T> &&
                                             std::is_trivially_destructible_v<T> &&
                                             !std::is_same_v<T, DateTime> && !std::is_same_v<T, TimeSpan>;

template <class T>
class List : public Object
{
public:
    int Count() const { return _size; }
    int Capacity() const { return _items.Get() ? _items.Count() : 0; }
    T& operator[](int index)
    {
        CheckIndex(index, _size);
        return _items.begin()[index];
    }
    T* begin() { return _items.begin(); }
    T* end() { return begin() + _size; }

    void Add(T item)
    {
        Grow(_size + 1);
        _items.begin()[_size++] = std::move(item);
        ++_version;
    }
    void Insert(int index, T item)
    {
        CheckIndex(index, _size + 1);
        Grow(_size + 1);
        T* items = _items.begin();
        for (int i = _size; i > index; --i)
            items[i] = std::move(items[i - 1]);
        items[index] = std::move(item);
        ++_size;
        ++_version;
    }
    void RemoveAt(int index)
    {
        CheckIndex(index, _size);
        T* items = _items.begin();
        for (int i = index; i + 1 < _size; ++i)
            items[i] = std::move(items[i + 1]);
        items[--_size] = T();
        ++_version;
    }
    int IndexOf(const T& item) const
    {
        for (int i = 0; i < _size; ++i)
            if (_items.begin()[i] == item)
                return i;
        return -1;
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    bool Remove(const T& item)
    {
        int index = IndexOf(item);
        if (index < 0)
            return false;
        RemoveAt(index);
        return true;
    }
    void Clear()
    {
        if constexpr (!kSlotsNeedNoClearing<T>)
            for (int i = 0; i < _size; ++i)
                _items.begin()[i] = T();
        _size = 0;
        ++_version;
    }

    ArrayOf<T> _items;
    int32_t _size = 0;
    int32_t _version = 0;

private:
    static void CheckIndex(int index, int limit)
    {
        if (index < 0 || index >= limit)
            ScriptRuntime::Raise<ArgumentOutOfRangeException>("Index was out of range.");
    }
    void Grow(int needed)
    {
        if (needed <= Capacity())
            return;
        int capacity = Capacity() ? Capacity() * 2 : 4;
        ArrayOf<T> items = ArrayOf<T>::New(capacity < needed ? needed : capacity);
        for (int i = 0; i < _size; ++i)
            items.begin()[i] = std::move(_items.begin()[i]);
        _items = std::move(items);
    }
};
} // namespace System::Collections::Generic

namespace ScriptRuntime
{
// The open generic class "List`1" of the core image.
Class* ListDefinitionClass();
void DescribeListInstance(Class& list, Class* elementClass);

template <class T>
struct ClassOfImpl<System::Collections::Generic::List<T>>
{
    static Class* Get()
    {
        using L = System::Collections::Generic::List<T>;
        Class& c = ClassSlot<L>();
        std::call_once(c.describeOnce, [&c] {
            ClassBuilder<L> b(*ListDefinitionClass()->image, c);
            DescribeListInstance(c, ClassOf<T>());
            b.Field("_items", &L::_items, kFieldPrivate)
                .Field("_size", &L::_size, kFieldPrivate)
                .Field("_version", &L::_version, kFieldPrivate);
        });
        return &c;
    }
};
} // namespace ScriptRuntime
