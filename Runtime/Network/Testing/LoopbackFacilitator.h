#pragma once
// Test support: a punch-through facilitator on 127.0.0.1. A connected peer
// asks for a path to another connected peer's GUID; both are told each
// other's address, or the asker hears that the target is not connected.
#include "Platform/NetworkKit/NetworkPeerPlugin.h"
#include "Runtime/Network/Testing/LoopbackService.h"

class LoopbackFacilitator : public LoopbackService
{
public:
    LoopbackFacilitator();
    ~LoopbackFacilitator() override;

private:
    class Introductions : public NetworkPeerPlugin
    {
    public:
        bool OnSystemMessage(std::uint8_t id, const SystemAddress& from, const PeerGUID& guid, BitStream& message) override;
    };
    void OnPacket(const Packet&) override {}

    Introductions m_Introductions;
};
