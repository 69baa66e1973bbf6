#pragma once
// Extends a peer: sees the kit's own messages on the system channel and raw
// datagrams that carry the kit's mark, and is updated whenever the peer is
// serviced. Attached to one peer at a time.
#include <cstdint>

#include "Platform/NetworkKit/SystemAddress.h"

class BitStream;
class NetworkPeer;

class NetworkPeerPlugin
{
public:
    virtual ~NetworkPeerPlugin() = default;

    virtual void OnAttach(NetworkPeer& peer) { m_Peer = &peer; }
    virtual void OnDetach() { m_Peer = nullptr; }
    // `message` is read past its ID. True when the plugin took it.
    virtual bool OnSystemMessage(std::uint8_t, const SystemAddress&, const PeerGUID&, BitStream&) { return false; }
    // `body` follows the datagram's type byte. True when the plugin took it.
    virtual bool OnRawDatagram(std::uint8_t, const SystemAddress&, BitStream&) { return false; }
    virtual void Update() {}

    NetworkPeer* GetPeer() const { return m_Peer; }

protected:
    NetworkPeer* m_Peer = nullptr;
};
