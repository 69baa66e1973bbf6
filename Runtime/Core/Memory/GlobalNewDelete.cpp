// The program's global new and delete, served by label 2 through the memory
// manager. Left out of sanitizer builds, whose runtime replaces them itself.
#include "Runtime/Core/Memory/MemoryManager.h"

#include <new>

#if RUVOV_REPLACE_NEW

// Tells callers at run time which side of RUVOV_REPLACE_NEW was built.
bool GlobalNewUsesMemoryManager() { return true; }

namespace
{
constexpr int kNewAlignment = 16;

// Serves the throwing forms. The file argument is a fixed text naming the operator, since operator
// new is not told its call site; the line is passed as 0.
void* NewOrThrow(size_t size, int alignment, const char* file)
{
    // The language requires a non-null pointer even for zero bytes, so the manager is asked for 4.
    if (size == 0)
        size = 4;
    if (void* p = GetMemoryManager().Allocate(size, alignment, kMemNewDelete, 0, file, 0))
        return p;
    // The manager has reported; a throwing new must not answer null.
    throw std::bad_alloc();
}

// A null from the manager goes straight to the caller, as the nothrow forms promise.
void* NewNoThrow(size_t size, int alignment, const char* file) noexcept
{
    return GetMemoryManager().Allocate(size, alignment, kMemNewDelete, 0, file, 0);
}

// Each delete form below ends here. The label has to stay the one both allocating helpers pass.
void Delete(void* p) noexcept { GetMemoryManager().Deallocate(p, kMemNewDelete); }

// Raises small requests to the default: 8 becomes 16, while 64 stays 64.
int AlignmentOf(std::align_val_t alignment)
{
    size_t a = static_cast<size_t>(alignment);
    return a > kNewAlignment ? int(a) : kNewAlignment;
}
} // namespace

void* operator new(size_t size) { return NewOrThrow(size, kNewAlignment, "Overloaded New"); }
void* operator new[](size_t size) { return NewOrThrow(size, kNewAlignment, "Overloaded New[]"); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return NewNoThrow(size, kNewAlignment, "Overloaded New"); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept
{
    return NewNoThrow(size, kNewAlignment, "Overloaded New[]");
}
// The compiler picks the align_val_t forms for types aligned beyond its default for new.
void* operator new(size_t size, std::align_val_t a) { return NewOrThrow(size, AlignmentOf(a), "Overloaded New"); }
void* operator new[](size_t size, std::align_val_t a) { return NewOrThrow(size, AlignmentOf(a), "Overloaded New[]"); }
void* operator new(size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return NewNoThrow(size, AlignmentOf(a), "Overloaded New");
}
void* operator new[](size_t size, std::align_val_t a, const std::nothrow_t&) noexcept
{
    return NewNoThrow(size, AlignmentOf(a), "Overloaded New[]");
}

void operator delete(void* p) noexcept { Delete(p); }
void operator delete[](void* p) noexcept { Delete(p); }
// The language calls the nothrow deletes when a constructor throws after a nothrow new.
void operator delete(void* p, const std::nothrow_t&) noexcept { Delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Delete(p); }
// Size and alignment arguments are dropped, because the manager is given only pointer and label.
void operator delete(void* p, size_t) noexcept { Delete(p); }
void operator delete[](void* p, size_t) noexcept { Delete(p); }
void operator delete(void* p, std::align_val_t) noexcept { Delete(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Delete(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { Delete(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { Delete(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { Delete(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { Delete(p); }

#else

bool GlobalNewUsesMemoryManager() { return false; }

#endif
