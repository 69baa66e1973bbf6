#pragma once
// Which numbered messages the classes of one game object's components have
// handlers for: the OR of the message handler's class words over the
// component list. It answers a message nobody on the object handles with one
// bit test, without reading the list. It is kept while the routing stamp
// and the list's length are those it was filled at.
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Objects/MessageHandler.h"
#include "Runtime/Core/Scene/MessageRoutingStamp.h"

namespace Ruvov
{
struct ComponentEntry;

class HandledMessages
{
public:
    // Handlers with more messages than this are not recorded; the caller
    // walks the list instead.
    static constexpr int kMaxWords = 4;

    bool IsCurrent(const MessageRoutingStamp& stamp, size_t componentCount) const
    {
        return m_Stamp == stamp && m_Count == componentCount;
    }
    // False when the handler has too many messages to record.
    bool Fill(const MessageHandler& handler, const MessageRoutingStamp& stamp, const ComponentEntry* entries,
              size_t count);
    bool Has(int messageIndex) const
    {
        const unsigned index = unsigned(messageIndex);
        if (index / 64 >= unsigned(m_WordCount))
            return false; // no class handles a message the handler has no bit for
        return (m_Words[index / 64] >> (index % 64)) & 1u;
    }

private:
    // What a send reads first, together, before the words.
    MessageRoutingStamp m_Stamp;
    uint32_t m_Count = 0;
    int m_WordCount = 0;
    uint64_t m_Words[kMaxWords] = {};
};
} // namespace Ruvov
