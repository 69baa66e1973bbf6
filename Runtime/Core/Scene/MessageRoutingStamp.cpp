/*
 * Pairs the current component state epoch with the message handler's revision, read afresh each
 * call.
 */
#include "Runtime/Core/Scene/MessageRoutingStamp.h"

#include "Runtime/Core/Scene/ComponentStateEpoch.h"
#include "Runtime/Core/Scene/GameObject.h"

namespace Ruvov
{
MessageRoutingStamp CurrentMessageRoutingStamp()
{
    return {GetComponentStateEpoch(), GameObject::GetMessageHandler().GetRevision()};
}
} // namespace Ruvov
