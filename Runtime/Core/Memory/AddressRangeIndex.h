#pragma once
// Sorted, non-overlapping address ranges with an owner each: which pool (or
// record) holds an address, in a binary search. Storage comes from the
// system heap directly. Not locked: its owner guards it.
#include <cstddef>
#include <cstdint>

class AddressRangeIndex
{
public:
    AddressRangeIndex() = default;
    ~AddressRangeIndex();
    AddressRangeIndex(const AddressRangeIndex&) = delete;
    AddressRangeIndex& operator=(const AddressRangeIndex&) = delete;

    // False when the index could not grow.
    bool Insert(const void* begin, size_t size, void* owner);
    void Remove(const void* begin);
    // The owner of the range holding address, or null.
    void* Find(const void* address) const;
    size_t GetCount() const { return m_Count; }

private:
    struct Range
    {
        uintptr_t begin;
        uintptr_t end;
        void* owner;
    };
    // Index of the first range that begins after address.
    size_t UpperBound(uintptr_t address) const;

    Range* m_Ranges = nullptr;
    size_t m_Count = 0;
    size_t m_Capacity = 0;
};
