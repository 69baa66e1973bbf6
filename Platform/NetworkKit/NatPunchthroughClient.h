#pragma once
// Opens a path through address translation to a peer named by its GUID,
// with the help of a facilitator both are connected to. The facilitator
// tells each side the other's address; both then send punch datagrams until
// one arrives or the attempts run out. Results arrive as packets:
// ID_NAT_TARGET_NOT_CONNECTED / ID_NAT_CONNECTION_TO_TARGET_LOST [id][guid
// u64], ID_NAT_PUNCHTHROUGH_FAILED [id][bit: we initiated],
// ID_NAT_PUNCHTHROUGH_SUCCEEDED [id][byte: we initiated] from the target.
#include <chrono>
#include <vector>

#include "Platform/NetworkKit/NetworkPeerPlugin.h"

class NatPunchthroughClient : public NetworkPeerPlugin
{
public:
    static constexpr int kPunchAttempts = 10;
    static constexpr int kPunchIntervalMS = 100;

    // False when the peer is not connected to the facilitator.
    bool OpenNAT(const PeerGUID& target, const SystemAddress& facilitator);

    bool OnSystemMessage(std::uint8_t id, const SystemAddress& from, const PeerGUID& guid, BitStream& message) override;
    bool OnRawDatagram(std::uint8_t type, const SystemAddress& from, BitStream& body) override;
    void Update() override;

private:
    struct Attempt
    {
        SystemAddress address;
        PeerGUID guid;
        bool initiator = false;
        int sent = 0;
        std::chrono::steady_clock::time_point next;
    };
    void Finish(std::size_t index, bool succeeded);
    void SendPunch(std::uint8_t type, const SystemAddress& to);

    std::vector<Attempt> m_Attempts;
};
