#include "Runtime/Animation/dozivar/memory/NameTable.h"

namespace dozivar
{
const EngineString& NameTable::Find(std::uint32_t id) const
{
    static const EngineString kNoName;
    const auto found = m_Entries.find(id);
    return found == m_Entries.end() ? kNoName : found->second;
}
} // namespace dozivar
