#pragma once
// What the answer to "does any component class on this game object handle
// that message" depends on, besides the object: the component lists (the
// component state epoch) and the message handler's support bits (their
// revision). An answer kept with the stamp it was found at holds while the
// current stamp is equal to it. A default stamp is never current.
#include <cstdint>

namespace Ruvov
{
struct MessageRoutingStamp
{
    uint32_t epoch = 0;
    uint32_t revision = 0; // no handler has revision 0

    bool operator==(const MessageRoutingStamp&) const = default;
};

MessageRoutingStamp CurrentMessageRoutingStamp();
} // namespace Ruvov
