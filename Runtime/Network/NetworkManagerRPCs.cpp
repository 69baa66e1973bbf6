// Remote procedure calls on the manager's side: registration, a server's
// relaying and buffering of arriving calls, and the reserved procedures of
// view-ID batches.
#include "Runtime/Network/NetworkManager.h"

#include <algorithm>

#include "Platform/NetworkKit/KitTime.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Network/NetworkLogging.h"
#include "Runtime/Network/RelayHeader.h"

// Sends remote procedure calls to players by name, and on a server passes on arriving calls and
// keeps some for replay. Broadcasts, calls to one player and replays all end in SendRPCTo, which
// writes the message and picks the direct or the proxied route. RelayRPC reads the mode to decide
// on broadcasting, buffering or both, and SendBufferedRPCs later sends the stored entries to one
// player. The view-ID batch procedures are a request and its reply, found by the names registered
// here.
void NetworkManager::RegisterReservedRPCs()
{
    m_Peer->RegisterAsRemoteProcedureCall(kRPCRequestViewIDBatch, &NetworkManager::RPCRequestViewIDBatch);
    m_Peer->RegisterAsRemoteProcedureCall(kRPCReceiveViewIDBatch, &NetworkManager::RPCReceiveViewIDBatch);
    m_Peer->RegisterAsRemoteProcedureCall(kRPCNetworkInstantiate, &NetworkManager::RPCNetworkInstantiate);
    m_Peer->RegisterAsRemoteProcedureCall(kRPCNetworkDestroy, &NetworkManager::RPCNetworkDestroy);
}

void NetworkManager::RegisterRPC(const char* name, RPCFunction handler) { m_Peer->RegisterAsRemoteProcedureCall(name, handler); }

// A relayed player's message starts with the relay header carrying that player's address, and the
// packet goes to the proxy instead. Returns false when the message cannot be written, in which
// case nothing is sent, or when the peer's Send fails.
bool NetworkManager::SendRPCTo(const NetworkPlayerRecord& player, const char* name, const BitStream& parameters,
                               std::optional<std::uint64_t> timestamp, PacketPriority priority)
{
    BitStream message;
    if (player.relayed)
        WriteRelayHeader(message, kMsgRelayToClient, player.address);
    const bool written = timestamp ? NetworkPeer::WriteStampedRPCMessage(message, name, &parameters, *timestamp)
                                   : NetworkPeer::WriteRPCMessage(message, name, &parameters, false);
    // Reliable and ordered, so calls sent one after another to the same target keep their order, a
    // replay of the buffer included.
    return written && m_Peer->Send(message, priority, RELIABLE_ORDERED, 0, player.relayed ? m_ProxyAddress : player.address, false);
}

// The low two bits of the mode pick the targets and the bit of value 4 asks for buffering, each
// tested on its own. Mode 6 gives 6 & 3 = 2 and 6 & 4 = 4, so once RelaysRPC accepts it the call
// is both broadcast and buffered; mode 1 is only broadcast.
void NetworkManager::RelayRPC(const char* name, int mode, const NetworkViewID& viewID, int group, std::optional<std::uint64_t> timestamp,
                              const SystemAddress& sender, const BitStream& parameters)
{
    if (NetworkLogEnabled())
        NetworkLog(nullptr, Format("Relay RPC - name: %s - mode %d - sender %s", name, mode & 3, sender.ToString().c_str()));
    if (!RelaysRPC(mode))
        return;
    // The sender is passed as the excluded address, so it does not get its own call back.
    if ((mode & 3) == 1 || (mode & 3) == 2)
        BroadcastRPC(name, parameters, HIGH_PRIORITY, sender, timestamp, group);
    if ((mode & 4) != 0)
        AddRPCToBuffer(name, GetPlayerID(sender), viewID, group, parameters);
}

void NetworkManager::BroadcastRPC(const char* name, const BitStream& parameters, PacketPriority priority, const SystemAddress& excluded,
                                  std::optional<std::uint64_t> timestamp, int group)
{
    for (const NetworkPlayerRecord& player : m_Players)
    {
        // A disconnecting player can still be in the list while its callback runs, hence the
        // separate test.
        if (player.address == excluded || !MaySendGroupTo(player.address, group) || player.disconnecting)
            continue;
        // A failed send is logged and the loop goes on, so one bad connection does not keep the
        // call from the others.
        if (!SendRPCTo(player, name, parameters, timestamp, priority))
            NetworkError(nullptr, Format(player.relayed ? "Couldn't send RPC function '%s' through proxy\n" : "Couldn't send RPC function '%s'\n",
                                         name));
    }
}

// Stamps the call with the current time, unlike RelayRPC, which hands on the stamp it was given.
void NetworkManager::SendRPCToPlayer(const char* name, const BitStream& parameters, int playerID)
{
    const auto player = std::find_if(m_Players.begin(), m_Players.end(), [&](const NetworkPlayerRecord& p) { return p.playerID == playerID; });
    if (player == m_Players.end())
    {
        NetworkError(nullptr, Format("Couldn't relay RPC call '%s' because the player %d is not connected", name, playerID));
        return;
    }
    if (player->relayed)
        NetworkLog(nullptr, Format("Server sending proxied relay specific target RPC '%s' to %s", name, player->address.ToString().c_str()));
    if (!SendRPCTo(*player, name, parameters, GetKitTimeMS()))
        NetworkError(nullptr, Format("Couldn't relay RPC call '%s'", name));
}

void NetworkManager::AddRPCToBuffer(const char* name, int senderPlayerID, const NetworkViewID& viewID, int group, const BitStream& parameters)
{
    RPCBufferEntry entry;
    entry.name = name;
    entry.viewID = viewID;
    entry.senderPlayerID = senderPlayerID;
    entry.group = group;
    // The entry owns its stream. It is built from a byte count, so a payload that ends inside a
    // byte is stored as whole bytes.
    entry.stream = std::make_unique<BitStream>(parameters.GetData(), parameters.GetNumberOfBytesUsed());
    m_RPCBuffer.push_back(std::move(entry));
    NetworkInfo(nullptr, Format("Added RPC '%s' to buffer.", name));
}

void NetworkManager::SendBufferedRPCs(const NetworkPlayerRecord& player)
{
    // Entries keep no time of their own, so the whole replay carries one stamp: the moment of the
    // replay, not of the original calls.
    const std::uint64_t now = GetKitTimeMS();
    for (const RPCBufferEntry& entry : m_RPCBuffer)
        if (!SendRPCTo(player, entry.name.c_str(), *entry.stream, now))
            NetworkError(nullptr, player.relayed ? "Couldn't send buffered RPCs to proxied client" : "Couldn't send buffered RPCs to client");
}

void NetworkManager::RPCRequestViewIDBatch(RPCParameters* parameters)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr || !manager->IsServer())
        return;
    // Batches are booked under a player ID, so a sender without a player record gets none.
    const NetworkPlayerRecord* player = manager->FindPlayer(parameters->sender);
    if (player == nullptr)
    {
        NetworkError(nullptr, "Failed to send RPC batch to because he is not in the player list!");
        return;
    }
    const int batch = manager->m_NetworkViewIDAllocator.AllocateBatch(player->playerID);
    BitStream reply;
    reply.Write(std::int32_t(batch));
    if (manager->SendRPCTo(*player, kRPCReceiveViewIDBatch, reply))
        NetworkLog(nullptr, Format("Sent batch %d of size %d to %d\n", batch, manager->m_NetworkViewIDAllocator.GetBatchSize(),
                                   player->playerID));
    else
        NetworkError(nullptr, "Failed to send RPC batch to client!");
}

void NetworkManager::RPCReceiveViewIDBatch(RPCParameters* parameters)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return;
    // Rounds the bit count up to whole bytes: 32 bits give (32 + 7) / 8 = 4, but so do 25 bits.
    // That is why the next test also asks for 32 bits; a short payload could otherwise be read
    // together with its padding.
    BitStream input(parameters->input, (parameters->numberOfBitsOfData + 7) / 8);
    std::int32_t batch = -1;
    // The index must come from the server and must not be negative. A rejected reply leaves both
    // the allocator's batches and its count of outstanding requests as they were.
    if (parameters->numberOfBitsOfData < 32 || !input.Read(batch) || batch < 0 || parameters->sender != manager->m_ServerAddress)
    {
        NetworkError(nullptr, "Failed receiving RPC batch index");
        return;
    }
    manager->m_NetworkViewIDAllocator.FeedAvailableBatch(batch);
    manager->m_NetworkViewIDAllocator.SetOutstandingBatchRequests(manager->m_NetworkViewIDAllocator.GetOutstandingBatchRequests() - 1);
}
