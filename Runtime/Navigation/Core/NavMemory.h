#pragma once
// Every navigation allocation goes through these, on the "Navigation" label,
// 16-byte aligned.
#include <cstddef>
#include <new>
#include <utility>

void* navAlloc(size_t size);
void* navRealloc(void* p, size_t size);
void navFree(void* p);

// Constructs a T in navigation memory; null when the allocation fails.
template <class T, class... Args>
T* navNew(Args&&... args)
{
    void* memory = navAlloc(sizeof(T));
    return memory ? new (memory) T(std::forward<Args>(args)...) : nullptr;
}

template <class T>
void navDelete(T* object)
{
    if (object == nullptr)
        return;
    object->~T();
    navFree(object);
}
