/*
 * Builds a game object's message bits by OR-ing the class words of its components.
 */
#include "Runtime/Core/Scene/HandledMessages.h"

#include "Runtime/Core/Scene/GameObject.h"

namespace Ruvov
{
bool HandledMessages::Fill(const MessageHandler& handler, const MessageRoutingStamp& stamp,
                           const ComponentEntry* entries, size_t count)
{
    const int words = handler.GetClassMessageWordCount();
    // Refusing before any field is touched leaves the previous record intact. The count must also
    // fit the 32-bit m_Count.
    if (words > kMaxWords || count > UINT32_MAX)
        return false;
    for (uint64_t& word : m_Words)
        word = 0;
    for (size_t i = 0; i < count; ++i)
        if (const uint64_t* classWords = handler.GetClassMessageWords(entries[i].classID))
            for (int w = 0; w < words; ++w)
                m_Words[w] |= classWords[w];
    m_WordCount = words;
    m_Stamp = stamp;
    m_Count = uint32_t(count);
    return true;
}
} // namespace Ruvov
