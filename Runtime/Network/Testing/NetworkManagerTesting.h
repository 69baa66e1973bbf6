#pragma once
// Test support: the state that the script-facing operations (not part of
// the player) would set on the network manager, set directly.
#include <string>

#include "Runtime/Base/GUID.h"

#include "Platform/NetworkKit/Packet.h"
#include "Runtime/Network/NetworkPlayerRecord.h"

class NetworkManager;
namespace Ruvov
{
class GameObject;
}
struct PingTime;

class NetworkManagerTesting
{
public:
    // Starts the peer on 127.0.0.1:`port` (0 any) and makes the manager a
    // server with player ID 0, accepting `connections` players.
    static bool StartServer(NetworkManager& manager, int connections, std::uint16_t port = 0, const std::string& password = "");
    static void SetDebugLevel(NetworkManager& manager, int level);
    static void SetMinimumAllocatableViewIDs(NetworkManager& manager, int count);
    static void SetBatchSize(NetworkManager& manager, int size);
    static void SetSendRate(NetworkManager& manager, float rate);
    // Proxy use with its address (and password).
    static void UseProxy(NetworkManager& manager, const SystemAddress& proxy, const std::string& password = "");
    // A server reaches its proxy as a server would after start-up.
    static bool ConnectServerToProxy(NetworkManager& manager);
    static void SetFacilitator(NetworkManager& manager, const SystemAddress& facilitator);
    // Attaches the punch-through client and connects to the facilitator,
    // which then opens a path to `target`.
    static bool ConnectThroughFacilitator(NetworkManager& manager, std::uint64_t target, const std::string& password = "");
    // Pings each address; the first that answers is connected to.
    static void ConnectInternally(NetworkManager& manager, const SystemAddress& address, const std::string& password = "");
    static void StartConnectionTest(NetworkManager& manager, const SystemAddress& tester, int mode);
    // The queue takes its own reference.
    static void QueuePing(NetworkManager& manager, PingTime& ping);
    static bool PingThreadRunning(NetworkManager& manager);
    static void StopMessageQueue(NetworkManager& manager);
    // Dispatches a packet as the receive loop would (its message ID from
    // its first byte, or byte 9 behind a time stamp).
    static void Dispatch(NetworkManager& manager, Packet& packet);
    static void AddPlayer(NetworkManager& manager, const NetworkPlayerRecord& player);
    // A prefab network instantiation can name by its asset GUID.
    static void AddPrefab(NetworkManager& manager, const GUID& guid, Ruvov::GameObject* prefab);
    // Peer type and server address without any socket (for fuzzing).
    static void SetSession(NetworkManager& manager, int peerType, const SystemAddress& server);
};
