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

namespace
{
// The rare ends of an arriving call, out of its way.
[[gnu::cold, gnu::noinline]] void DropCall(const char* name, const SystemAddress& sender, const char* why)
{
    NetworkError(nullptr, Format("Dropped RPC '%s' from %s: %s", name, sender.ToString().c_str(), why));
}

[[gnu::cold, gnu::noinline]] void LogCall(const char* name, int mode, const SystemAddress& sender)
{
    NetworkLog(nullptr, Format("Received RPC '%s'- mode %d - sender %s", name, mode & 3, sender.ToString().c_str()));
}

// Mode 3 with its bit set: the call goes on to the player whose ID follows,
// without that ID, and does not run here.
[[gnu::noinline]] void PassOnToPlayer(NetworkManager& manager, const char* name, const SystemAddress& sender, const NetworkViewID& viewID,
                                      std::uint8_t mode, BitStream& stream)
{
    std::int32_t target = -1;
    if (!stream.Read(target))
        return DropCall(name, sender, "its target player is cut short");
    NetworkLog(nullptr, Format("Relay RPC to specifc target - player ID %s", std::to_string(target).c_str()));
    BitStream relayed;
    NetworkViewID::Write(viewID, relayed);
    relayed.WriteBits(&mode, 3);
    relayed.Write(false);
    relayed.WriteUnreadBitsOf(stream);
    manager.SendRPCToPlayer(name, relayed, target);
}

[[gnu::cold, gnu::noinline]] void ReportMissingView(const char* name, const NetworkViewID& viewID)
{
    NetworkError(nullptr,
                 Format("Could't invoke RPC function '%s' because the networkView '%s' doesn't exist", name, viewID.ToString().c_str()));
}

[[gnu::cold, gnu::noinline]] void ReportGroupDisabled(const char* name)
{
    NetworkInfo(nullptr, Format("RPC %s is ignored since the group of the network view is disabled.", name));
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
        return DropCall(name, sender, "its header is cut short");
    const bool logging = manager->GetDebugLevel() >= 2; // as NetworkLogEnabled(), for this manager
    if (logging)
        LogCall(name, mode, sender);

    bool toOtherPlayer = false;
    if ((mode & 3) == 3 && stream.GetNumberOfUnreadBits() > 0)
        stream.Read(toOtherPlayer);
    if (toOtherPlayer)
        return PassOnToPlayer(*manager, name, sender, viewID, mode, stream);

    NetworkView* view = manager->ViewIDToNetworkView(viewID);
    if (view == nullptr)
        return ReportMissingView(name, viewID);
    const NetworkPlayerRecord* player = manager->FindPlayer(sender);
    if (player == nullptr || !GroupInMask(player->receiveGroupMask, view->GetGroup()))
        return ReportGroupDisabled(name);
    // The kit's stamp is 0 when the sender sent none.
    const std::uint64_t stamp = parameters->remoteTimestamp;
    if (logging || manager->RelaysRPC(mode))
        manager->RelayRPC(name, mode, viewID, view->GetGroup(), stamp != 0 ? std::optional<std::uint64_t>(stamp) : std::nullopt, sender,
                          stream);
    NetworkMessageInfo info;
    info.timestamp = stamp != 0 ? double(stamp) / 1000.0 : -1.0;
    info.sender = player->playerID;
    info.viewID = viewID;
    view->InvokeRPC(name, stream, info);
}

void NetworkView::InvokeRPC(const char* name, BitStream& parameters, const NetworkMessageInfo& info)
{
    if (Ruvov::GameObject* gameObject = GetGameObjectPtr())
        ::InvokeRPC(*gameObject, name, parameters, info, this);
}
