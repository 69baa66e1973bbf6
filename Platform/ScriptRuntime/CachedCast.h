#pragma once
// dynamic_cast<T*> answered from a small per-thread cache. The library's cast
// walks the class hierarchy comparing type names, which costs hundreds of
// instructions on every interface query of a frame; yet an object's dynamic
// type and the position of the source subobject in it fix the answer: null,
// or the same byte offset from the source. Both are read without a walk
// (typeid of the object, and its distance from the most-derived object).
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace ScriptRuntime
{
template <class T, class S>
T* CachedDynamicCast(S* object)
{
    static_assert(std::is_polymorphic_v<S>, "a dynamic cast needs a polymorphic source");
    static_assert(!std::is_void_v<T>, "a cast to void* needs no cache");
    if (!object)
        return nullptr;
    auto* source = reinterpret_cast<const char*>(object);
    const std::type_info* type = &typeid(*object);
    const std::ptrdiff_t fromTop = source - static_cast<const char*>(dynamic_cast<const void*>(object));

    struct Entry
    {
        const std::type_info* type = nullptr;
        std::ptrdiff_t fromTop = 0;
        bool isTarget = false;
        std::ptrdiff_t offset = 0;
    };
    constexpr size_t kEntries = 16;
    thread_local Entry cache[kEntries];
    Entry& entry = cache[(reinterpret_cast<uintptr_t>(type) >> 4 ^ size_t(fromTop)) % kEntries];
    if (entry.type != type || entry.fromTop != fromTop)
    {
        T* cast = dynamic_cast<T*>(object);
        entry.type = type;
        entry.fromTop = fromTop;
        entry.isTarget = cast != nullptr;
        entry.offset = cast ? reinterpret_cast<const char*>(cast) - source : 0;
        return cast;
    }
    if (!entry.isTarget)
        return nullptr;
    return reinterpret_cast<T*>(const_cast<char*>(source) + entry.offset);
}
} // namespace ScriptRuntime
