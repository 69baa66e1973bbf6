// The receiving side of script calls. A call's parameters start with
// [view ID][mode, 3 bits]; mode 3 (one player) adds a bit that, when set, is
// followed by the target player's ID and asks the receiver to pass it on.
#include "Runtime/Network/NetworkView.h"

#include <optional>
#include <string>

#include "Platform/NetworkKit/NetworkPeer.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Network/NetworkLogging.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/RPCInvocation.h"
#include "Runtime/Core/Scene/GameObject.h"

void NetworkView::RegisterRPCName(const char* name)
{
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->RegisterRPC(name, &NetworkView::ReceiveRPC);
}

namespace
{
// Reads [view ID][mode]. The usual header, a 16-bit form of the ID and the
// mode, is decoded from one window of its first three bytes.
bool ReadCallHeader(BitStream& stream, NetworkViewID& viewID, std::uint8_t& mode)
{
    if (stream.GetReadOffset() == 0 && stream.GetNumberOfUnreadBits() >= 16 + 3)
    {
        const std::uint8_t* bytes = stream.GetData();
        const std::uint32_t window = (std::uint32_t(bytes[0]) << 16) | (std::uint32_t(bytes[1]) << 8) | bytes[2];
        if ((window & 0x800000u) == 0)
        {
            viewID = NetworkViewID::FromShortForm(window >> 8);
            mode = std::uint8_t((window >> 5) & 7u);
            stream.SetReadOffset(16 + 3);
            return true;
        }
    }
    return NetworkViewID::Read(viewID, stream) && stream.ReadBits(&mode, 3);
}
} // namespace

void NetworkView::ReceiveRPC(RPCParameters* parameters)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return;
    const char* name = parameters->functionName;
    const SystemAddress& sender = parameters->sender;
    // The peer's copy of the parameters outlives the call: read it in place.
    BitStream stream = BitStream::Borrowing(parameters->input, parameters->numberOfBitsOfData);
    NetworkViewID viewID;
    std::uint8_t mode = 0;
    if (!ReadCallHeader(stream, viewID, mode))
    {
        NetworkError(nullptr, Format("Dropped RPC '%s' from %s: its header is cut short", name, sender.ToString().c_str()));
        return;
    }
    const bool logging = manager->GetDebugLevel() >= 2; // as NetworkLogEnabled(), for this manager
    if (logging)
        NetworkLog(nullptr, Format("Received RPC '%s'- mode %d - sender %s", name, mode & 3, sender.ToString().c_str()));

    bool toOtherPlayer = false;
    if ((mode & 3) == 3 && stream.GetNumberOfUnreadBits() > 0)
        stream.Read(toOtherPlayer);
    if (toOtherPlayer)
    {
        std::int32_t target = -1;
        if (!stream.Read(target))
        {
            NetworkError(nullptr, Format("Dropped RPC '%s' from %s: its target player is cut short", name, sender.ToString().c_str()));
            return;
        }
        NetworkLog(nullptr, Format("Relay RPC to specifc target - player ID %s", std::to_string(target).c_str()));
        BitStream relayed;
        NetworkViewID::Write(viewID, relayed);
        relayed.WriteBits(&mode, 3);
        relayed.Write(false);
        relayed.WriteUnreadBitsOf(stream);
        manager->SendRPCToPlayer(name, relayed, target);
        return;
    }

    NetworkView* view = manager->ViewIDToNetworkView(viewID);
    if (view == nullptr)
    {
        NetworkError(nullptr, Format("Could't invoke RPC function '%s' because the networkView '%s' doesn't exist", name,
                                     viewID.ToString().c_str()));
        return;
    }
    const NetworkPlayerRecord* player = manager->FindPlayer(sender);
    if (player == nullptr || !GroupInMask(player->receiveGroupMask, view->GetGroup()))
    {
        NetworkInfo(nullptr, Format("RPC %s is ignored since the group of the network view is disabled.", name));
        return;
    }
    // The kit's stamp is 0 when the sender sent none.
    const std::optional<std::uint64_t> stamp =
        parameters->remoteTimestamp != 0 ? std::optional<std::uint64_t>(parameters->remoteTimestamp) : std::nullopt;
    if (logging || manager->RelaysRPC(mode))
        manager->RelayRPC(name, mode, viewID, view->GetGroup(), stamp, sender, stream);
    NetworkMessageInfo info;
    info.timestamp = stamp ? double(*stamp) / 1000.0 : -1.0;
    info.sender = player->playerID;
    info.viewID = viewID;
    view->InvokeRPC(name, stream, info);
}

void NetworkView::InvokeRPC(const char* name, BitStream& parameters, const NetworkMessageInfo& info)
{
    if (Ruvov::GameObject* gameObject = GetGameObjectPtr())
        ::InvokeRPC(*gameObject, name, parameters, info, this);
}
