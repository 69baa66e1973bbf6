#pragma once
// Test support: a connection tester on 127.0.0.1. It answers a NAT-type
// request with [108][its type], and a port request [253][port] by
// connecting back to that port from its own address (when told that it
// can reach the device) or with [254].
#include "Platform/NetworkKit/NetworkPeerPlugin.h"
#include "Runtime/Network/Testing/LoopbackService.h"

class LoopbackTester : public LoopbackService
{
public:
    LoopbackTester(std::uint8_t natType, bool reachesDevice);
    ~LoopbackTester() override;

private:
    class TypeDetection : public NetworkPeerPlugin
    {
    public:
        explicit TypeDetection(std::uint8_t type) : m_Type(type) {}
        bool OnSystemMessage(std::uint8_t id, const SystemAddress& from, const PeerGUID& guid, BitStream& message) override;

    private:
        std::uint8_t m_Type;
    };
    void OnPacket(const Packet& packet) override;

    TypeDetection m_TypeDetection;
    bool m_ReachesDevice;
};
