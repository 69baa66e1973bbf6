/*
 * Gives the answers it was built with: the plugin replies to type requests, OnPacket to port
 * requests.
 */
#include "Runtime/Network/Testing/LoopbackTester.h"

#include "Platform/NetworkKit/KitProtocol.h"
#include "Runtime/Network/NetworkMessages.h"

LoopbackTester::LoopbackTester(std::uint8_t natType, bool reachesDevice) : m_TypeDetection(natType), m_ReachesDevice(reachesDevice)
{
    // Attached before the thread starts and detached after it has stopped, so the plugin is
    // present for every packet served.
    Peer().AttachPlugin(&m_TypeDetection);
    Start();
}

LoopbackTester::~LoopbackTester()
{
    Stop();
    Peer().DetachPlugin(&m_TypeDetection);
}

bool LoopbackTester::TypeDetection::OnSystemMessage(std::uint8_t id, const SystemAddress& from, const PeerGUID&, BitStream&)
{
    if (id != KitProtocol::kNatTypeRequest)
        return false;
    const std::uint8_t result[] = {kMsgTesterNATResult, m_Type};
    m_Peer->Send(result, sizeof(result), HIGH_PRIORITY, RELIABLE_ORDERED, 0, from, false);
    return true;
}

void LoopbackTester::OnPacket(const Packet& packet)
{
    if (packet.data[0] != kMsgTesterRequest)
        return;
    BitStream in(packet.data.data(), packet.length());
    in.IgnoreBits(8);
    std::int32_t port = 0;
    in.Read(port);
    // A started connection is itself the answer, so nothing is sent. A port of 0 or less, or a
    // Connect that returns false, gets the refusal below.
    if (m_ReachesDevice && port > 0 && Peer().Connect("127.0.0.1", std::uint16_t(port), "", 0))
        return;
    const std::uint8_t unreachable = kMsgTesterCannotConnect;
    Peer().Send(&unreachable, 1, HIGH_PRIORITY, RELIABLE_ORDERED, 0, packet.systemAddress, false);
}
