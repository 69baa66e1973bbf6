#pragma once
// A vector in the calling thread's temporary memory (label 78), through
// which array and list fields of script objects are streamed. It keeps no
// slack: whenever its storage changes, the capacity becomes exactly the new
// size. At most 0x7FFFFFFF elements; asking for more throws
// std::length_error("vector::reserve") before anything is allocated.
#include "Runtime/Core/Memory/MemoryFunctions.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <stdexcept>
#include <utility>

template<class T>
class TempVector
{
public:
    static constexpr std::size_t kMaxSize = 0x7FFFFFFF;

    TempVector() = default;
    TempVector(TempVector&& other) noexcept { swap(other); }
    TempVector(const TempVector&) = delete;
    TempVector& operator=(const TempVector&) = delete;
    ~TempVector() { Release(); }

    std::size_t size() const { return std::size_t(m_End - m_Begin); }
    std::size_t capacity() const { return std::size_t(m_CapacityEnd - m_Begin); }
    bool empty() const { return m_Begin == m_End; }
    T* data() { return m_Begin; }
    const T* data() const { return m_Begin; }
    T* begin() { return m_Begin; }
    T* end() { return m_End; }
    T& operator[](std::size_t i) { return m_Begin[i]; }
    const T& operator[](std::size_t i) const { return m_Begin[i]; }

    void swap(TempVector& other) noexcept
    {
        std::swap(m_Begin, other.m_Begin);
        std::swap(m_End, other.m_End);
        std::swap(m_CapacityEnd, other.m_CapacityEnd);
    }

    // Gives the vector count elements; added elements are default-constructed.
    void ResizeExact(std::uint32_t count)
    {
        std::size_t n = count;
        std::size_t current = size();
        if (n == current)
            return;
        if (n > current && n == capacity())
            return ConstructUpTo(n);
        TempVector fresh;
        fresh.Reserve(n);
        std::size_t kept = n < current ? n : current;
        for (std::size_t i = 0; i < kept; ++i)
        {
            new (fresh.m_End) T(m_Begin[i]);
            ++fresh.m_End;
        }
        fresh.ConstructUpTo(n);
        swap(fresh);
    }

private:
    void Reserve(std::size_t n)
    {
        if (n > kMaxSize)
            throw std::length_error("vector::reserve");
        if (n == 0)
            return;
        void* memory = MallocInternal(n * sizeof(T), alignof(T) > 16 ? int(alignof(T)) : 16, kMemTempAlloc, 0, "", __LINE__);
        if (!memory)
            throw std::bad_alloc();
        m_Begin = m_End = static_cast<T*>(memory);
        m_CapacityEnd = m_Begin + n;
    }

    void ConstructUpTo(std::size_t n)
    {
        while (size() < n)
        {
            new (m_End) T();
            ++m_End;
        }
    }

    void Release()
    {
        while (m_End != m_Begin)
            (--m_End)->~T();
        if (m_Begin)
            FreeInternal(m_Begin, kMemTempAlloc);
        m_Begin = m_End = m_CapacityEnd = nullptr;
    }

    T* m_Begin = nullptr;
    T* m_End = nullptr;
    T* m_CapacityEnd = nullptr;
};
