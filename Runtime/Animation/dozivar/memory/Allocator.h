#pragma once
// The allocators every blob and runtime record is built through. An
// allocator and the blobs in it belong to one owner; none takes a lock.
#include "Runtime/Core/Memory/MemoryLabels.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace dozivar::memory
{
// Allocate answers null when no memory is to be had; Deallocate may do
// nothing (the bump allocators free only as a whole).
class Allocator
{
public:
    virtual void* Allocate(std::size_t size, std::size_t alignment) = 0;
    virtual void Deallocate(void* p) = 0;

    // Typed helpers: one record, or an array of count elements (null for a
    // count of 0). Memory is not constructed. A smaller alignment than the
    // type's own (the 4 of records laid out for 32-bit pointers) is raised
    // to it, so the storage always fits a T.
    template<class T> T* Allocate(std::size_t alignment = alignof(T))
    {
        return static_cast<T*>(Allocate(sizeof(T), std::max(alignment, alignof(T))));
    }
    template<class T> T* AllocateArray(std::size_t count, std::size_t alignment = alignof(T))
    {
        if (count == 0 || count > SIZE_MAX / sizeof(T))
            return nullptr;
        return static_cast<T*>(Allocate(sizeof(T) * count, std::max(alignment, alignof(T))));
    }

protected:
    ~Allocator() = default;
};

// Blocks of the memory manager under one label, freed one by one.
class DozivarAllocator : public Allocator
{
public:
    explicit DozivarAllocator(MemoryLabel label) : m_Label(label) {}

    void* Allocate(std::size_t size, std::size_t alignment) override;
    void Deallocate(void* p) override;
    using Allocator::Allocate;

    MemoryLabel GetLabel() const { return m_Label; }

private:
    MemoryLabel m_Label;
};

// Bump allocation inside a buffer the caller owns; a request that does not
// fit answers null and leaves the position as it was.
class InPlaceAllocator : public Allocator
{
public:
    InPlaceAllocator(void* buffer, std::size_t capacity)
        : m_Position(static_cast<std::uint8_t*>(buffer)), m_Start(static_cast<std::uint8_t*>(buffer)), m_Capacity(capacity)
    {
    }

    void* Allocate(std::size_t size, std::size_t alignment) override;
    void Deallocate(void*) override {}
    using Allocator::Allocate;

    std::uint8_t* GetPosition() const { return m_Position; }

private:
    std::uint8_t* m_Position;
    std::uint8_t* m_Start;
    std::size_t m_Capacity;
};

// Rounds a position up to a power-of-two alignment.
inline std::uintptr_t AlignUp(std::uintptr_t value, std::size_t alignment)
{
    return (value + alignment - 1) & ~std::uintptr_t(alignment - 1);
}
} // namespace dozivar::memory
