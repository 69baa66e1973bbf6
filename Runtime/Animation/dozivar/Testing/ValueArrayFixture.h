#pragma once
// Test support: a constant of given value types (IDs 100, 101, ...), slots
// assigned per type in order, and value arrays and masks built from it in a
// chained allocator.
#include "Runtime/Animation/dozivar/generic/ValueArray.h"
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"

#include <cstdint>
#include <initializer_list>

namespace dozivar::testing
{
class ValueArrayFixture
{
public:
    explicit ValueArrayFixture(std::initializer_list<std::uint32_t> types);

    ValueArray* NewValues() { return CreateValueArray(m_Constant, m_Alloc); }
    ValueArrayMask* NewMask(bool value)
    {
        ValueArrayMask* mask = CreateValueArrayMask(m_Constant, m_Alloc);
        SetValueArrayMask(*mask, value);
        return mask;
    }
    const ValueArrayConstant& Constant() const { return *m_Constant; }
    memory::ChainedAllocator& Alloc() { return m_Alloc; }

private:
    memory::ChainedAllocator m_Alloc;
    ValueArrayConstant* m_Constant;
};
} // namespace dozivar::testing
