/*
 * Answers path requests inside a peer plugin, not in OnPacket, which ignores what it is given. The
 * plugin asks the peer for the address behind the wanted GUID, then sends either one failure to
 * the asker or one introduction to each side. The constructor and destructor keep the plugin
 * attached for as long as the serving thread runs.
 */
#include "Runtime/Network/Testing/LoopbackFacilitator.h"

#include "Platform/NetworkKit/KitProtocol.h"
#include "Platform/NetworkKit/MessageIdentifiers.h"
#include "Runtime/Network/RelayHeader.h"

using namespace KitProtocol;

LoopbackFacilitator::LoopbackFacilitator()
{
    Peer().AttachPlugin(&m_Introductions);
    Start();
}

LoopbackFacilitator::~LoopbackFacilitator()
{
    Stop();
    Peer().DetachPlugin(&m_Introductions);
}

bool LoopbackFacilitator::Introductions::OnSystemMessage(std::uint8_t id, const SystemAddress& from, const PeerGUID& guid,
                                                         BitStream& message)
{
    if (id != kNatOpen)
        return false;
    PeerGUID target;
    // A request cut short still counts as handled and gets no answer.
    if (!message.Read(target.g))
        return true;
    const SystemAddress targetAddress = m_Peer->GetSystemAddressFromGuid(target);
    if (targetAddress == UNASSIGNED_SYSTEM_ADDRESS)
    {
        BitStream failure;
        failure.Write(std::uint8_t(kNatFailure));
        failure.Write(std::uint8_t(ID_NAT_TARGET_NOT_CONNECTED));
        failure.Write(target.g);
        m_Peer->SendSystemMessage(failure, from);
        return true;
    }
    auto introduce = [&](const SystemAddress& to, const SystemAddress& other, const PeerGUID& otherGUID, bool initiator) {
        BitStream connectAt;
        connectAt.Write(std::uint8_t(kNatConnectAt));
        WriteRawAddress(connectAt, other);
        connectAt.Write(otherGUID.g);
        connectAt.Write(initiator);
        m_Peer->SendSystemMessage(connectAt, to);
    };
    // The asker gets true and the target false, so exactly one side is named the initiator.
    introduce(from, targetAddress, target, true);
    introduce(targetAddress, from, guid, false);
    return true;
}
