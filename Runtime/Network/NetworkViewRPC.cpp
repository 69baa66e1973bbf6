// The receiving side of script calls. A call's parameters start with
// [view ID][mode, 3 bits]; mode 3 (one player) adds a bit that, when set, is
// followed by the target player's ID and asks the receiver to pass it on.
#include "Runtime/Network/NetworkView.h"

#include <cstring>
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
// The first `bits` (1 to 64) bits of the `byteCount` bytes at `input`,
// the first bit highest.
std::uint64_t LeadingBits(const std::uint8_t* input, std::uint32_t byteCount, std::uint32_t bits)
{
    std::uint64_t word = 0;
    if (bits <= 32 && byteCount >= 4)
    {
        std::uint32_t first;
        std::memcpy(&first, input, sizeof first);
        word = std::uint64_t(__builtin_bswap32(first)) << 32;
    }
    else
        for (std::uint32_t i = 0; i < (bits + 7) / 8; ++i)
            word |= std::uint64_t(input[i]) << (56 - 8 * i);
    return word & (~std::uint64_t(0) << (64 - bits));
}

// Reads [view ID][mode]. Calls repeat the header of the call before them:
// its bits and what they decoded to are kept, and bits that repeat them
// decode the same (the view ID's forms are told by their leading bits).
bool ReadCallHeader(const RPCParameters& parameters, BitStream& stream, NetworkViewID& viewID, std::uint8_t& mode)
{
    struct Header
    {
        std::uint64_t word = 0;
        std::uint32_t bits = 0; // 0 while none is kept
        NetworkViewID viewID;
        std::uint8_t mode = 0;
    };
    thread_local Header last;
    const std::uint32_t byteCount = (parameters.numberOfBitsOfData + 7) / 8;
    if (last.bits != 0 && last.bits <= parameters.numberOfBitsOfData &&
        LeadingBits(parameters.input, byteCount, last.bits) == last.word)
    {
        viewID = last.viewID;
        mode = last.mode;
        stream.SetReadOffset(last.bits);
        return true;
    }
    if (!NetworkViewID::Read(viewID, stream) || !stream.ReadBits(&mode, 3))
        return false;
    // The 64-bit form reads 3 of its bits but needs all of them; it is not kept.
    const std::uint32_t bits = stream.GetReadOffset();
    if (bits == 16 + 3 || bits == 32 + 3)
        last = {LeadingBits(parameters.input, byteCount, bits), bits, viewID, mode};
    return true;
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
    if (!ReadCallHeader(*parameters, stream, viewID, mode))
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
