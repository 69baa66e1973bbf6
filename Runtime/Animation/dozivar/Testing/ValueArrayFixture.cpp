/*
 * Fills a value constant from a list of types, numbering slots per storage kind.
 */
#include "Runtime/Animation/dozivar/Testing/ValueArrayFixture.h"

#include <map>

namespace dozivar::testing
{
ValueArrayFixture::ValueArrayFixture(std::initializer_list<std::uint32_t> types)
    : m_Constant(CreateValueArrayConstant(kLastType, std::uint32_t(types.size()), m_Alloc))
{
    std::map<std::uint32_t, std::uint32_t> slots; // storage kind -> next slot
    std::uint32_t i = 0;
    for (std::uint32_t type : types)
    {
        ValueConstant& value = m_Constant->m_ValueArray[i];
        value.m_ID = 100 + i;
        value.m_Type = type;
        // Triggers are stored as bools and draw from the same counter: bool, trigger, float get
        // the slots 0, 1, 0. A new kind starts at 0.
        value.m_Index = slots[type == kTriggerType ? std::uint32_t(kBoolType) : type]++;
        ++i;
    }
}
} // namespace dozivar::testing
