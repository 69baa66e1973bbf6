// The reserved remote procedures of view-ID batches.
#include "Runtime/Network/NetworkManager.h"

#include "Runtime/Base/StringFormat.h"
#include "Runtime/Network/NetworkLogging.h"
#include "Runtime/Network/RelayHeader.h"

void NetworkManager::RegisterReservedRPCs()
{
    m_Peer->RegisterAsRemoteProcedureCall(kRPCRequestViewIDBatch, &NetworkManager::RPCRequestViewIDBatch);
    m_Peer->RegisterAsRemoteProcedureCall(kRPCReceiveViewIDBatch, &NetworkManager::RPCReceiveViewIDBatch);
}

bool NetworkManager::SendRPCTo(const NetworkPlayerRecord& player, const char* name, const BitStream& parameters)
{
    if (!player.relayed)
        return m_Peer->RPC(name, &parameters, HIGH_PRIORITY, RELIABLE_ORDERED, 0, player.address, false, false);
    BitStream message;
    WriteRelayHeader(message, kMsgRelayToClient, player.address);
    return NetworkPeer::WriteRPCMessage(message, name, &parameters, false) &&
           m_Peer->Send(message, HIGH_PRIORITY, RELIABLE_ORDERED, 0, m_ProxyAddress, false);
}

void NetworkManager::RPCRequestViewIDBatch(RPCParameters* parameters)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr || !manager->IsServer())
        return;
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
    BitStream input(parameters->input, (parameters->numberOfBitsOfData + 7) / 8);
    std::int32_t batch = -1;
    if (parameters->numberOfBitsOfData < 32 || !input.Read(batch) || batch < 0 || parameters->sender != manager->m_ServerAddress)
    {
        NetworkError(nullptr, "Failed receiving RPC batch index");
        return;
    }
    manager->m_NetworkViewIDAllocator.FeedAvailableBatch(batch);
    manager->m_NetworkViewIDAllocator.SetOutstandingBatchRequests(manager->m_NetworkViewIDAllocator.GetOutstandingBatchRequests() - 1);
}
