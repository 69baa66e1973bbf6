/*
 * Sends the tester a request that is just its ID; true means it was queued, and the result comes
 * later as a packet.
 */
#include "Platform/NetworkKit/NatTypeDetectionClient.h"

#include "Platform/NetworkKit/BitStream.h"
#include "Platform/NetworkKit/KitProtocol.h"
#include "Platform/NetworkKit/NetworkPeer.h"

bool NatTypeDetectionClient::DetectNATType(const SystemAddress& tester)
{
    if (m_Peer == nullptr)
        return false;
    BitStream request;
    request.Write(std::uint8_t(KitProtocol::kNatTypeRequest));
    return m_Peer->SendSystemMessage(request, tester);
}
