/*
 * Gives a curve name characters of its own in three steps: copy the text, release the old
 * characters, then take the copy, so a failed copy still ends in an empty name.
 */
#include "Runtime/Animation/CurveName.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"

#include <cstring>

bool CurveName::Assign(std::string_view text)
{
    // The length is kept in 32 bits.
    RUVOV_ASSERT(text.size() < UINT32_MAX);
    if (text.empty())
    {
        Release();
        return true;
    }
    // text may be this name's own characters: copy before letting them go.
    char* chars = static_cast<char*>(MallocInternal(text.size() + 1, 1, kMemString, kAllocateOptionNone, __FILE__, __LINE__));
    if (chars != nullptr)
    {
        std::memcpy(chars, text.data(), text.size());
        chars[text.size()] = '\0';
    }
    Release();
    if (chars == nullptr)
        return false;
    m_Chars = chars;
    m_Length = std::uint32_t(text.size());
    m_Owned = true;
    return true;
}

void CurveName::FreeOwned() { FreeInternal(const_cast<char*>(m_Chars), kMemString); }
