#pragma once
// One-dimensional script arrays. System::Array is the untyped object (header,
// length, then the elements contiguously); ArrayOf<E> is its typed view, with
// E a value type or Ref<U>. Element i lies at kArrayHeaderSize + i * size.
#include <cstddef>
#include <cstdint>
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Object.h"

namespace System
{
class Array : public Object
{
public:
    ~Array() override;

    // New zero-initialised array of count elements of the element class.
    static Ref<Array> New(ScriptRuntime::Class* elementClass, std::size_t count);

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

protected:
    explicit Array(std::size_t length) : m_Length(length) {}

private:
    uint64_t m_Length;
};

template <class E>
class ArrayOf : public Array
{
public:
    static_assert(alignof(E) <= 8, "array elements align to 8 at most");
    static Ref<ArrayOf> New(std::size_t count)
    {
        Ref<Array> a = Array::New(ScriptRuntime::ClassOf<E>(), count);
        return Ref<ArrayOf>(static_cast<ArrayOf*>(a.Get()));
    }
    E* begin() { return reinterpret_cast<E*>(Data()); }
    E* end() { return begin() + Length(); }
    // Bounds-checked as script code expects: raises IndexOutOfRangeException.
    E& operator[](std::size_t index);
    int Count() const { return static_cast<int>(Length()); }
};
} // namespace System

namespace ScriptRuntime
{
inline constexpr std::size_t kArrayHeaderSize = sizeof(System::Array);
[[noreturn]] void ThrowIndexOutOfRange();

template <class E>
struct ClassOfImpl<System::ArrayOf<E>>
{
    static Class* Get() { return ClassOf<E>()->ArrayClass(1); }
};
} // namespace ScriptRuntime

template <class E>
E& System::ArrayOf<E>::operator[](std::size_t index)
{
    if (index >= Length())
        ScriptRuntime::ThrowIndexOutOfRange();
    return begin()[index];
}
