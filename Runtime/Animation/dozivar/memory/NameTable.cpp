/*
 * Looks names up without inserting, so an unknown ID leaves the table unchanged.
 */
#include "Runtime/Animation/dozivar/memory/NameTable.h"

namespace dozivar
{
const EngineString& NameTable::Find(std::uint32_t id) const
{
    const auto found = m_Entries.find(id);
    return found == m_Entries.end() ? m_NoName : found->second;
}
} // namespace dozivar
