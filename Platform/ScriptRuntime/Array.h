#pragma once
// One-dimensional script arrays. System::Array is the untyped object (header,
// length, then the elements contiguously); ArrayOf<E> is its typed view, with
// E a value type or Ref<U>. Element i lies at kArrayHeaderSize + i * size.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Object.h"

namespace System
{
// The one array object type; typed access goes through ArrayOf<E>.
class Array final : public Object
{
public:
    ~Array() override;

    // New zero-initialised array of count elements of the element class.
    static Ref<Array> New(ScriptRuntime::Class* elementClass, std::size_t count);
    // Every element to its default, as New leaves them.
    void InitializeElements();

    std::size_t Length() const { return m_Length; }
    ScriptRuntime::Class* ElementClass() const;
    uint32_t ElementSize() const;
    unsigned char* Data() { return reinterpret_cast<unsigned char*>(this) + sizeof(Array); }
    void* ElementAddress(std::size_t index, std::size_t elementSize) { return Data() + index * elementSize; }
    // Element slots of an array of references.
    Object*& ObjectSlot(std::size_t index) { return reinterpret_cast<Object**>(Data())[index]; }
    // Stores a reference element, keeping counts right. No bounds test.
    void SetObject(std::size_t index, Object* value);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Array>& builder);

private:
    template <class E>
    friend class ArrayOf;

    explicit Array(std::size_t length) : m_Length(length) {}
    // New with the elements left unset, reached through ArrayOf, which
    // allows it for elements without a destructor only.
    static Ref<Array> NewUninitialized(ScriptRuntime::Class* elementClass, std::size_t count);

    uint64_t m_Length;
};

// Script "E[]": a counted reference to an array whose elements are E (a
// value type, or Ref<U> for references). One pointer wide.
template <class E>
class ArrayOf
{
public:
    static_assert(alignof(E) <= 8, "array elements align to 8 at most");

    ArrayOf() = default;
    ArrayOf(std::nullptr_t) {}
    // Raises InvalidCastException when the array's elements are not E.
    explicit ArrayOf(Ref<Array> array);
    static ArrayOf New(std::size_t count) { return ArrayOf(Array::New(ScriptRuntime::ClassOf<E>(), count)); }
    // The elements left unset, for a caller that writes every one before
    // script code sees the array (or calls InitializeElements), such as
    // pixels read from a texture.
    static ArrayOf NewUninitialized(std::size_t count)
    {
        static_assert(std::is_trivially_destructible_v<E>, "elements left unset are never destroyed");
        return ArrayOf(Array::NewUninitialized(ScriptRuntime::ClassOf<E>(), count));
    }

    Array* Get() const { return m_Array.Get(); }
    // Raise NullReferenceException on a null array.
    std::size_t Length() const { return Checked().Length(); }
    int Count() const { return static_cast<int>(Length()); }
    // Bounds-checked: raises IndexOutOfRangeException.
    E& operator[](std::size_t index) const;
    // A null array is an empty range.
    E* begin() const { return m_Array.Get() ? reinterpret_cast<E*>(m_Array.Get()->Data()) : nullptr; }
    E* end() const { return begin() + (m_Array.Get() ? m_Array.Get()->Length() : 0); }

    bool IsNull() const { return !m_Array.Get(); }
    explicit operator bool() const { return !IsNull(); }
    friend bool operator==(const ArrayOf& a, std::nullptr_t) { return a.IsNull(); }
    friend bool operator==(const ArrayOf& a, const ArrayOf& b) { return a.Get() == b.Get(); }
    void Reset() { m_Array.Reset(); }

private:
    Array& Checked() const
    {
        if (!m_Array.Get())
            ScriptRuntime::ThrowNullReference();
        return *m_Array.Get();
    }

    Ref<Array> m_Array;
};

template <class T> struct IsArrayOf : std::false_type {};
template <class E> struct IsArrayOf<ArrayOf<E>> : std::true_type {};
} // namespace System

namespace ScriptRuntime
{
inline constexpr std::size_t kArrayHeaderSize = sizeof(System::Array);
[[noreturn]] void ThrowIndexOutOfRange();
[[noreturn]] void ThrowInvalidCast(const Class* from, const Class* to);

template <class E>
struct ClassOfImpl<System::ArrayOf<E>>
{
    static Class* Get() { return ClassOf<E>()->ArrayClass(1); }
};
} // namespace ScriptRuntime

template <class E>
System::ArrayOf<E>::ArrayOf(Ref<Array> array)
{
    if (!array.Get())
        return;
    ScriptRuntime::Class* want = ScriptRuntime::ClassOf<E>();
    ScriptRuntime::Class* have = array->ElementClass();
    if (have != want && (want->valueType || !have->IsSubclassOf(want)))
        ScriptRuntime::ThrowInvalidCast(have, want);
    m_Array = std::move(array);
}

template <class E>
E& System::ArrayOf<E>::operator[](std::size_t index) const
{
    if (index >= Length())
        ScriptRuntime::ThrowIndexOutOfRange();
    return begin()[index];
}
