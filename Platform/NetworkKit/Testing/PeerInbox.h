#pragma once
// Collects what a peer delivers, for tests that wait for a message ID.
#include <cstdint>
#include <vector>

#include "Platform/NetworkKit/NetworkPeer.h"

struct PeerInbox
{
    explicit PeerInbox(NetworkPeer& p, bool runRPCs = true) : peer(p), rpcs(runRPCs) {}

    void Drain()
    {
        while (Packet* packet = rpcs ? peer.Receive() : peer.ReceiveIgnoreRPC())
        {
            packets.push_back(*packet);
            peer.DeallocatePacket(packet);
        }
    }
    const Packet* Find(std::uint8_t id) const
    {
        for (const Packet& packet : packets)
            if (!packet.data.empty() && packet.data[0] == id)
                return &packet;
        return nullptr;
    }
    // Drains once, then looks.
    bool Has(std::uint8_t id)
    {
        Drain();
        return Find(id) != nullptr;
    }

    NetworkPeer& peer;
    bool rpcs;
    std::vector<Packet> packets;
};
