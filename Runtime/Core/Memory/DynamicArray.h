/*
 * Elements sit in one contiguous block: slots below m_Size hold live objects, and the slots from
 * there up to the capacity are raw memory. Appending therefore constructs in place, and removal
 * runs destructors. Growth ends in Reallocate, which hands trivially copyable data to the
 * allocator as bytes and otherwise moves the elements one by one into a new block. Growth can move
 * the storage, which is why the inserting methods return a fresh position.
 */
#pragma once
// The engine's growable array: data, memory label, size and capacity. The
// top bit of the capacity marks storage the array does not own (assigned
// from outside); its first growth copies the elements instead of
// reallocating. Growth that cannot get memory leaves the array as it was and
// answers false.
#include "Runtime/Core/Memory/MemoryFunctions.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <utility>

template <class T>
class DynamicArray
{
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    explicit DynamicArray(MemoryLabel label = kMemDynamicArray) : m_Label(label) {}
    DynamicArray(std::initializer_list<T> values, MemoryLabel label = kMemDynamicArray) : m_Label(label)
    {
        assign(values.begin(), values.end());
    }
    // The new array starts with capacity zero, so it owns its copy even when other points at
    // external storage.
    DynamicArray(const DynamicArray& other) : m_Label(other.m_Label) { assign(other.begin(), other.end()); }
    // The not-owned mark travels inside m_Capacity. The emptied source keeps its label.
    DynamicArray(DynamicArray&& other) noexcept
        : m_Data(other.m_Data), m_Label(other.m_Label), m_Size(other.m_Size), m_Capacity(other.m_Capacity)
    {
        other.m_Data = nullptr;
        other.m_Size = 0;
        other.m_Capacity = 0;
    }
    DynamicArray& operator=(const DynamicArray& other)
    {
        if (this != &other)
            assign(other.begin(), other.end());
        return *this;
    }
    DynamicArray& operator=(DynamicArray&& other) noexcept
    {
        if (this != &other)
        {
            // Has to run before the label is replaced, since the old storage is freed under the
            // old label. It leaves the members null and zero, so the swaps leave other empty.
            clear_dealloc();
            std::swap(m_Data, other.m_Data);
            std::swap(m_Size, other.m_Size);
            std::swap(m_Capacity, other.m_Capacity);
            m_Label = other.m_Label;
        }
        return *this;
    }
    ~DynamicArray() { clear_dealloc(); }

    size_t size() const { return m_Size; }
    size_t capacity() const { return m_Capacity & ~kNotOwnedBit; }
    bool empty() const { return m_Size == 0; }
    bool owns_data() const { return (m_Capacity & kNotOwnedBit) == 0; }
    MemoryLabel get_memory_label() const { return m_Label; }
    // The label set here is also the one that later frees storage the array already holds.
    void set_memory_label(MemoryLabel label) { m_Label = label; }

    T* data() { return m_Data; }
    const T* data() const { return m_Data; }
    iterator begin() { return m_Data; }
    iterator end() { return m_Data + m_Size; }
    const_iterator begin() const { return m_Data; }
    const_iterator end() const { return m_Data + m_Size; }
    T& operator[](size_t i) { return m_Data[i]; }
    const T& operator[](size_t i) const { return m_Data[i]; }
    T& front() { return m_Data[0]; }
    T& back() { return m_Data[m_Size - 1]; }
    const T& front() const { return m_Data[0]; }
    const T& back() const { return m_Data[m_Size - 1]; }

    // Grows to exactly count, without the doubling that Grow applies.
    bool reserve(size_t count) { return count <= capacity() || Reallocate(count); }

    bool push_back(const T& value)
    {
        if (m_Size == capacity())
        {
            T copy(value); // value may live in this array
            if (!Grow(m_Size + 1))
                return false;
            new (m_Data + m_Size) T(std::move(copy));
        }
        else
        {
            new (m_Data + m_Size) T(value);
        }
        ++m_Size;
        return true;
    }

    template <class... Args>
    T* emplace_back(Args&&... args)
    {
        if (m_Size == capacity() && !Grow(m_Size + 1))
            return nullptr;
        T* slot = new (m_Data + m_Size) T(std::forward<Args>(args)...);
        ++m_Size;
        return slot;
    }

    void pop_back()
    {
        if (m_Size)
            m_Data[--m_Size].~T();
    }

    // Growth here is exact as well, so raising the size step by step past the capacity reallocates
    // at each step.
    bool resize(size_t count, const T& value = T())
    {
        if (count > capacity() && !Reallocate(count))
            return false;
        while (m_Size < count)
            new (m_Data + m_Size++) T(value);
        while (m_Size > count)
            m_Data[--m_Size].~T();
        return true;
    }

    // Inserts before position; null when memory could not be had.
    iterator insert(iterator position, const T& value)
    {
        // Taken before growth, which may move the storage and leave position dangling.
        size_t index = size_t(position - m_Data);
        T copy(value);
        if (m_Size == capacity() && !Grow(m_Size + 1))
            return nullptr;
        // Gives move_backward a live object to assign to at the end. Inserting at index 1 of three
        // elements constructs slot 3, shifts elements 1 and 2 up by one, then assigns the copy to
        // slot 1.
        new (m_Data + m_Size) T();
        ++m_Size;
        std::move_backward(m_Data + index, m_Data + m_Size - 1, m_Data + m_Size);
        m_Data[index] = std::move(copy);
        return m_Data + index;
    }

    // Inserts [first, last) (a range outside this array) before position and
    // returns where it now starts; null when memory could not be had. Grows
    // to at least twice the capacity, so appends cost amortised constant time.
    template <class It>
    iterator insert(iterator position, It first, It last)
    {
        const size_t offset = size_t(position - m_Data);
        const size_t count = size_t(std::distance(first, last));
        const size_t newSize = m_Size + count;
        if (newSize > capacity() && !Reallocate(std::max(capacity() * 2, newSize)))
            return nullptr;
        // The new slots need live objects before the assignments below. With 4 elements, offset 1
        // and count 2, slots 4 and 5 are constructed, elements 1 to 3 move to slots 3 to 5, and
        // slots 1 and 2 take the range.
        for (size_t i = m_Size; i < newSize; ++i)
            new (m_Data + i) T();
        std::move_backward(m_Data + offset, m_Data + m_Size, m_Data + newSize);
        std::copy(first, last, m_Data + offset);
        m_Size = newSize;
        return m_Data + offset;
    }

    iterator erase(iterator first, iterator last)
    {
        // Erasing [1, 3) of five elements moves elements 3 and 4 into slots 1 and 2; newEnd is
        // then slot 3, and the two leftover slots are destroyed from the back.
        iterator newEnd = std::move(last, end(), first);
        while (end() != newEnd)
            m_Data[--m_Size].~T();
        return first;
    }
    iterator erase(iterator position) { return erase(position, position + 1); }

    template <class It>
    bool assign(It first, It last)
    {
        // The range is walked twice, to count and to copy, so a single-pass iterator will not do.
        // It must also lie outside this array, whose elements are destroyed first.
        size_t count = size_t(std::distance(first, last));
        clear();
        if (count > capacity() && !Reallocate(count))
            return false;
        for (; first != last; ++first)
            new (m_Data + m_Size++) T(*first);
        return true;
    }

    // Points the array at storage it does not own; it never frees it.
    void assign_external(T* first, T* last)
    {
        clear_dealloc();
        m_Data = first;
        m_Size = size_t(last - first);
        // capacity() now equals the size, so the next append must grow: with three external
        // elements, push_back asks for max(4, 6) = 6 slots and ends up in owned storage.
        m_Capacity = m_Size | kNotOwnedBit;
    }

    void clear()
    {
        while (m_Size)
            m_Data[--m_Size].~T();
    }

    void clear_dealloc()
    {
        // External elements are neither destroyed nor freed here; the array just forgets them.
        if (owns_data())
        {
            clear();
            if (m_Data != nullptr)
                FreeInternal(m_Data, m_Label);
        }
        m_Data = nullptr;
        m_Size = 0;
        m_Capacity = 0;
    }

private:
    static constexpr size_t kNotOwnedBit = size_t(1) << (sizeof(size_t) * 8 - 1);
    static constexpr int kAlignment = alignof(T) > 16 ? int(alignof(T)) : 16;

    // Doubling from one gives capacities 1, 2, 4, 8 for single appends.
    bool Grow(size_t needed) { return Reallocate(std::max(needed, capacity() ? capacity() * 2 : size_t(1))); }

    bool Reallocate(size_t count)
    {
        // Keeps count * sizeof(T) below the top bit, so the product cannot overflow and count
        // cannot be read as the not-owned mark. For a 16-byte T on a 64-bit host, count must stay
        // below 2^59.
        if (count >= kNotOwnedBit / sizeof(T))
            return false;
        T* fresh = nullptr;
        // External storage did not come from this array's label, so it must not reach
        // ReallocInternal and takes the other branch whatever T is.
        if (std::is_trivially_copyable_v<T> && owns_data())
        {
            fresh = static_cast<T*>(ReallocInternal(m_Data, count * sizeof(T), kAlignment, m_Label, 0, __FILE__, __LINE__));
            if (fresh == nullptr)
                return false;
        }
        else
        {
            fresh = static_cast<T*>(MallocInternal(count * sizeof(T), kAlignment, m_Label, 0, __FILE__, __LINE__));
            if (fresh == nullptr)
                return false;
            for (size_t i = 0; i < m_Size; ++i)
            {
                new (fresh + i) T(std::move(m_Data[i]));
                if (owns_data())
                    m_Data[i].~T();
            }
            if (owns_data())
                FreeInternal(m_Data, m_Label);
        }
        m_Data = fresh;
        // count has its top bit clear, so from here on the array owns its storage.
        m_Capacity = count;
        return true;
    }

    T* m_Data = nullptr;
    MemoryLabel m_Label;
    size_t m_Size = 0;
    size_t m_Capacity = 0;
};
