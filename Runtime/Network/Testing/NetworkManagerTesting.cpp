/*
 * Writes the manager's private state directly, so a test can put it into a chosen role. The
 * connecting functions read what earlier calls stored: UseProxy comes before ConnectServerToProxy,
 * and SetFacilitator before ConnectThroughFacilitator. Those that take a password store it, and
 * what else the attempt needs, before sending anything, so a reply finds it in place.
 */
#include "Runtime/Network/Testing/NetworkManagerTesting.h"

#include <algorithm>

#include "Platform/Application/TimeSinceStartup.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Network/ConnectionTester.h"
#include "Runtime/Network/GUIDTransfer.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/PingTime.h"

bool NetworkManagerTesting::StartServer(NetworkManager& manager, int connections, std::uint16_t port, const std::string& password)
{
    // Two more slots than players, while the incoming limit below stays at the player count: for 4
    // connections, 6 slots and 4 incoming. No manager field is set if start-up fails.
    if (!manager.m_Peer->Startup(unsigned(connections) + 2, port, "127.0.0.1"))
        return false;
    manager.m_Peer->SetMaximumIncomingConnections(unsigned(connections));
    manager.m_Peer->SetIncomingPassword(password.c_str(), int(password.size()));
    manager.m_PeerType = NetworkManager::kServer;
    manager.m_PlayerID = 0;
    manager.m_ConnectionLimit = connections;
    manager.m_SendingEnabled = 0xFFFFFFFFu;
    // Keeps the batch size and initializes the allocator for player 0 with the minimum set so far.
    manager.m_NetworkViewIDAllocator.Initialize(manager.m_NetworkViewIDAllocator.GetBatchSize(), manager.m_MinimumAllocatableViewIDs, 0, 0);
    return true;
}

void NetworkManagerTesting::SetDebugLevel(NetworkManager& manager, int level) { manager.m_DebugLevel = level; }

// Stores the count only; StartServer and SetBatchSize pass it to the allocator, so call this
// before them.
void NetworkManagerTesting::SetMinimumAllocatableViewIDs(NetworkManager& manager, int count) { manager.m_MinimumAllocatableViewIDs = count; }

void NetworkManagerTesting::SetBatchSize(NetworkManager& manager, int size)
{
    // Uses the player ID held now, so the role has to be set first.
    manager.m_NetworkViewIDAllocator.Initialize(size, manager.m_MinimumAllocatableViewIDs, 0, manager.m_PlayerID);
}

void NetworkManagerTesting::SetSendRate(NetworkManager& manager, float rate) { manager.m_Sendrate = rate; }

void NetworkManagerTesting::UseProxy(NetworkManager& manager, const SystemAddress& proxy, const std::string& password)
{
    manager.m_UseProxy = true;
    manager.m_ProxyAddress = proxy;
    manager.m_ProxyPassword = password;
}

bool NetworkManagerTesting::ConnectServerToProxy(NetworkManager& manager)
{
    return manager.ConnectPeer(manager.m_ProxyAddress, manager.m_ProxyPassword);
}

void NetworkManagerTesting::SetFacilitator(NetworkManager& manager, const SystemAddress& facilitator) { manager.m_FacilitatorID = facilitator; }

bool NetworkManagerTesting::ConnectThroughFacilitator(NetworkManager& manager, std::uint64_t target, const std::string& password)
{
    // An active peer is used as it is; otherwise one is started on any port.
    if (!manager.m_Peer->IsActive() && !manager.m_Peer->Startup(4, 0, "127.0.0.1"))
        return false;
    manager.m_Peer->AttachPlugin(&manager.m_NatPunchthrough);
    manager.m_NatClientAttached = true;
    manager.m_NATTarget.g = target;
    manager.m_ServerPassword = password;
    // The facilitator gets an empty password; the one given stays in m_ServerPassword.
    return manager.ConnectPeer(manager.m_FacilitatorID, "");
}

void NetworkManagerTesting::ConnectInternally(NetworkManager& manager, const SystemAddress& address, const std::string& password)
{
    if (!manager.m_Peer->IsActive())
        manager.m_Peer->Startup(4, 0, "127.0.0.1");
    manager.m_ServerPassword = password;
    // This and the start time are set before the ping, so an answer cannot arrive ahead of them.
    manager.m_DoingInternalConnect = true;
    manager.m_InternalConnectStart = int(GetTimeSinceStartup());
    manager.m_Peer->Ping(address.ToString(false).c_str(), address.port, false);
}

void NetworkManagerTesting::StartConnectionTest(NetworkManager& manager, const SystemAddress& tester, int mode)
{
    manager.m_ConnTesterAddress = tester;
    manager.m_ConnTester = std::make_unique<ConnectionTester>(tester);
    manager.m_ConnTester->Begin(mode);
}

void NetworkManagerTesting::QueuePing(NetworkManager& manager, PingTime& ping)
{
    ping.Retain();
    manager.m_PingQueue.push_back(&ping);
}

bool NetworkManagerTesting::PingThreadRunning(NetworkManager& manager) { return manager.m_PingThread.IsRunning(); }

void NetworkManagerTesting::StopMessageQueue(NetworkManager& manager) { manager.m_MessageQueueRunning = false; }

void NetworkManagerTesting::Dispatch(NetworkManager& manager, Packet& packet)
{
    // The message ID is read from the bytes, so an empty packet has none to dispatch.
    if (packet.data.empty())
        return;
    manager.m_Packet = &packet;
    manager.ProcessPacket(NetworkManager::PacketMessageID(packet));
    // The packet belongs to the caller, so the manager must not keep a pointer to it past the
    // call.
    manager.m_Packet = nullptr;
}

void NetworkManagerTesting::AddPlayer(NetworkManager& manager, const NetworkPlayerRecord& player) { manager.m_Players.push_back(player); }

void NetworkManagerTesting::AddPrefab(NetworkManager& manager, const GUID& guid, Ruvov::GameObject* prefab)
{
    auto& prefabs = manager.m_AssetToPrefab;
    // The list is kept sorted by GUID, which this binary search depends on; appending would break
    // it. A GUID already present gets the new entry in front of the old one.
    auto it = std::lower_bound(prefabs.begin(), prefabs.end(), guid, [](const auto& entry, const GUID& key) { return GUIDLess(entry.first, key); });
    prefabs.insert(it, {guid, PPtr<Ruvov::GameObject>(prefab)});
}

void NetworkManagerTesting::SetSession(NetworkManager& manager, int peerType, const SystemAddress& server)
{
    manager.m_PeerType = peerType;
    manager.m_ServerAddress = server;
    // Zero is the server's ID; every other peer type gets 1.
    manager.m_PlayerID = peerType == NetworkManager::kServer ? 0 : 1;
}
