/*
 * Allocates script arrays as one block, header first and elements after it, and manages the
 * elements' lifetime. Creation runs in two steps: raw allocation with the class attached, then
 * initialisation. The element class found through the array's own class decides how elements are
 * constructed and released.
 */
#include "Platform/ScriptRuntime/Array.h"
#include <cstring>
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/Registration.h"

namespace System
{
Ref<Array> Array::New(ScriptRuntime::Class* elementClass, std::size_t count)
{
    Ref<Array> array = NewUninitialized(elementClass, count);
    array->InitializeElements();
    return array;
}

Ref<Array> Array::NewUninitialized(ScriptRuntime::Class* elementClass, std::size_t count)
{
    std::size_t size = elementClass->elementSize;
    // Dividing avoids the overflow that count * size could hit: with 8-byte elements the limit is
    // (SIZE_MAX - sizeof(Array)) / 8. A zero size divides by 1.
    if (count > (SIZE_MAX - sizeof(Array)) / (size ? size : 1))
        ScriptRuntime::Raise<OutOfMemoryException>("Array is too large.");
    void* memory = ::operator new(sizeof(Array) + count * size);
    Array* array = new (memory) Array(count);
    ScriptRuntime::Adopt(*array, elementClass->ArrayClass(1));
    return Ref<Array>(array, ScriptRuntime::kAdopt);
}

void Array::InitializeElements()
{
    ScriptRuntime::Class* element = ElementClass();
    const std::size_t size = element->elementSize;
    // Zero bytes make reference slots null; value types with a construct operation then run it
    // over the zeroed memory.
    std::memset(Data(), 0, m_Length * size);
    if (auto construct = element->valueOps.construct)
        for (std::size_t i = 0; i < m_Length; ++i)
            construct(Data() + i * size);
}

Array::~Array()
{
    // Without a class the element layout is unknown, so nothing is released.
    ScriptRuntime::Class* element = ElementClass();
    if (!element)
        return;
    if (!element->valueType)
    {
        for (std::size_t i = 0; i < m_Length; ++i)
            if (Object* o = ObjectSlot(i))
                o->Release();
    }
    else if (auto destroy = element->valueOps.destroy)
        for (std::size_t i = 0; i < m_Length; ++i)
            destroy(Data() + i * element->elementSize);
}

ScriptRuntime::Class* Array::ElementClass() const { return GetClass() ? GetClass()->elementClass : nullptr; }

uint32_t Array::ElementSize() const { return ElementClass()->elementSize; }

void Array::SetObject(std::size_t index, Object* value)
{
    if (value)
        value->AddRef();
    // The new value is already counted, so storing the same object again cannot destroy it. The
    // slot is updated before Release, so code run by that release never finds the old pointer
    // here.
    Object* old = ObjectSlot(index);
    ObjectSlot(index) = value;
    if (old)
        old->Release();
}

void Array::DescribeScriptClass(ScriptRuntime::ClassBuilder<Array>& b)
{
    b.Name("System", "Array").Flags(ScriptRuntime::kClassAbstract | ScriptRuntime::kClassSerializable);
}
} // namespace System
