#pragma once
// Visiting the reference slots of one object through its class's metadata:
// registered reference fields (inline value fields included), the native
// members its class's walker visits and, for arrays, the reference slots of
// every element.
#include <type_traits>
#include "Platform/ScriptRuntime/Array.h"

namespace ScriptRuntime
{
template <class F>
void ForEachReferenceSlot(System::Object& object, F&& visit)
{
    Class* c = object.GetClass();
    if (!c || !c->HoldsReferences())
        return;
    auto* base = reinterpret_cast<unsigned char*>(&object);
    if (c->IsArray())
    {
        auto& array = static_cast<System::Array&>(object);
        Class* element = c->elementClass;
        if (!element->valueType)
        {
            for (std::size_t i = 0; i < array.Length(); ++i)
                visit(array.ObjectSlot(i));
            return;
        }
        const auto& slots = element->ReferenceSlots();
        for (std::size_t i = 0; i < array.Length(); ++i)
        {
            unsigned char* value = array.Data() + i * element->elementSize;
            for (uint32_t s : slots)
                visit(*reinterpret_cast<System::Object**>(value + s - kObjectHeaderSize));
        }
        return;
    }
    for (uint32_t s : c->ReferenceSlots())
        visit(*reinterpret_cast<System::Object**>(base + s));
    using Visit = std::remove_reference_t<F>;
    const SlotVisitor slots{[](System::Object*& slot, void* context) { (*static_cast<Visit*>(context))(slot); },
                            const_cast<void*>(static_cast<const void*>(&visit))};
    for (NativeReferenceWalker walker : c->ReferenceWalkers())
        walker(object, slots);
}
} // namespace ScriptRuntime
