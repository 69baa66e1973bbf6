#pragma once
// dynamic_cast<T*> answered from a small per-thread cache. The library's cast
// walks the class hierarchy comparing type names, which costs hundreds of
// instructions on every interface query of a frame; yet the source
// subobject's virtual table alone fixes the answer (null, or the same byte
// offset from the source), construction and destruction tables included.
// The table pointer is the subobject's first word on this platform's ABI;
// it is only ever compared, never followed.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace ScriptRuntime
{
template <class T, class S>
T* CachedDynamicCast(S* object)
{
    static_assert(std::is_polymorphic_v<S>, "a dynamic cast needs a polymorphic source");
    static_assert(!std::is_void_v<T>, "a cast to void* needs no cache");
    if (!object)
        return nullptr;
    const void* table = nullptr;
    std::memcpy(&table, reinterpret_cast<const unsigned char*>(object), sizeof(table));

    struct Entry
    {
        const void* table = nullptr;
        bool isTarget = false;
        std::ptrdiff_t offset = 0;
    };
    constexpr size_t kEntries = 16;
    thread_local Entry cache[kEntries];
    Entry& entry = cache[(reinterpret_cast<uintptr_t>(table) >> 3) % kEntries];
    auto* source = reinterpret_cast<const char*>(object);
    if (entry.table != table)
    {
        T* cast = dynamic_cast<T*>(object);
        entry.table = table;
        entry.isTarget = cast != nullptr;
        entry.offset = cast ? reinterpret_cast<const char*>(cast) - source : 0;
        return cast;
    }
    if (!entry.isTarget)
        return nullptr;
    return reinterpret_cast<T*>(const_cast<char*>(source) + entry.offset);
}
} // namespace ScriptRuntime
