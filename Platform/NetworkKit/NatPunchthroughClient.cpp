/*
 * Runs the client side of NAT punch-through. OpenNAT only sends a request; the facilitator's later
 * message queues an attempt, Update sends its punches, and an incoming punch or reply with the
 * expected GUID and address ends it. Each finished attempt leaves the list and becomes one packet
 * on the peer. The peer calls these handlers while it is serviced, so nothing advances unless
 * packets are being received.
 */
#include "Platform/NetworkKit/NatPunchthroughClient.h"

#include "Platform/NetworkKit/BitStream.h"
#include "Platform/NetworkKit/KitProtocol.h"
#include "Platform/NetworkKit/MessageIdentifiers.h"
#include "Platform/NetworkKit/NetworkPeer.h"

using namespace KitProtocol;

bool NatPunchthroughClient::OpenNAT(const PeerGUID& target, const SystemAddress& facilitator)
{
    if (m_Peer == nullptr)
        return false;
    BitStream request;
    request.Write(std::uint8_t(kNatOpen));
    request.Write(target.g);
    return m_Peer->SendSystemMessage(request, facilitator);
}

bool NatPunchthroughClient::OnSystemMessage(std::uint8_t id, const SystemAddress& from, const PeerGUID& guid, BitStream& message)
{
    if (id == kNatFailure)
    {
        std::uint8_t kitID = 0;
        std::uint64_t target = 0;
        // A malformed failure, or one with another ID, is dropped but still counts as handled, so
        // no other plugin sees it and only these two IDs become packets.
        if (!message.Read(kitID) || !message.Read(target) ||
            (kitID != ID_NAT_TARGET_NOT_CONNECTED && kitID != ID_NAT_CONNECTION_TO_TARGET_LOST))
            return true;
        BitStream packet;
        packet.Write(kitID);
        packet.Write(target);
        m_Peer->DeliverPacket(from, guid, std::vector<std::uint8_t>(packet.GetData(), packet.GetData() + packet.GetNumberOfBytesUsed()));
        return true;
    }
    if (id != kNatConnectAt)
        return false;
    Attempt attempt;
    std::uint32_t inverted = 0;
    bool initiator = false;
    if (!message.ReadBytes(&inverted, 4) || !message.Read(attempt.address.port) || !message.Read(attempt.guid.g) ||
        !message.Read(initiator))
        return true;
    // The address travels with its bits inverted: the bytes F5 FF FF FE stand for 10.0.0.1.
    attempt.address.binaryAddress = ~inverted;
    attempt.initiator = initiator;
    // Due at once, so the next Update sends the first punch.
    attempt.next = std::chrono::steady_clock::now();
    m_Attempts.push_back(attempt);
    return true;
}

void NatPunchthroughClient::SendPunch(std::uint8_t type, const SystemAddress& to)
{
    BitStream body;
    body.Write(m_Peer->GetMyGUID().g);
    m_Peer->SendRawDatagram(type, body, to);
}

bool NatPunchthroughClient::OnRawDatagram(std::uint8_t type, const SystemAddress& from, BitStream& body)
{
    if (type != kPunch && type != kPunchReply)
        return false;
    std::uint64_t guid = 0;
    if (!body.Read(guid))
        return true;
    // Answered even when no attempt matches: this side may have finished already while the other
    // still waits for a reply.
    if (type == kPunch)
        SendPunch(kPunchReply, from);
    // A punch proves the path as well as a reply does, so either ends the attempt. The loop must
    // stop after Finish, which shifts the indexes.
    for (std::size_t i = 0; i < m_Attempts.size(); ++i)
        if (m_Attempts[i].guid.g == guid && m_Attempts[i].address == from)
        {
            Finish(i, true);
            break;
        }
    return true;
}

void NatPunchthroughClient::Update()
{
    const auto now = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < m_Attempts.size();)
    {
        Attempt& attempt = m_Attempts[i];
        if (now < attempt.next)
        {
            ++i;
            continue;
        }
        // Checked only once the last punch has had its interval: ten punches leave at about 0 to
        // 900 ms, and failure is reported at 1000 ms at the earliest.
        if (attempt.sent == kPunchAttempts)
        {
            Finish(i, false);
            // Finish erased this entry, so the same index now holds the next attempt.
            continue;
        }
        SendPunch(kPunch, attempt.address);
        ++attempt.sent;
        attempt.next = now + std::chrono::milliseconds(kPunchIntervalMS);
        ++i;
    }
}

void NatPunchthroughClient::Finish(std::size_t index, bool succeeded)
{
    // Copied because the erase destroys the entry that the packet is built from.
    const Attempt attempt = m_Attempts[index];
    m_Attempts.erase(m_Attempts.begin() + std::ptrdiff_t(index));
    BitStream packet;
    if (succeeded)
    {
        packet.Write(std::uint8_t(ID_NAT_PUNCHTHROUGH_SUCCEEDED));
        packet.Write(std::uint8_t(attempt.initiator ? 1 : 0));
    }
    else
    {
        packet.Write(std::uint8_t(ID_NAT_PUNCHTHROUGH_FAILED));
        packet.Write(attempt.initiator);
    }
    m_Peer->DeliverPacket(attempt.address, attempt.guid,
                          std::vector<std::uint8_t>(packet.GetData(), packet.GetData() + packet.GetNumberOfBytesUsed()));
}
