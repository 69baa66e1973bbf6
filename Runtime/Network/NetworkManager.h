#pragma once
// The global manager of the networking module (slot 13): it owns the kit's
// peer and keeps the connection state, the players, the network views, the
// view-ID allocator, the punch-through client, the connection tester, the
// proxy settings and the queue of pings. NetworkUpdate runs once a frame in
// the player loop's network step, NetworkShutdown on quit. Main thread
// only, except the ping thread (PingTime). Every packet is outside input:
// short or inconsistent packets are dropped with a log line.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/NetworkKit/BitStream.h"
#include "Platform/NetworkKit/NatPunchthroughClient.h"
#include "Platform/NetworkKit/NetworkPeer.h"
#include "Runtime/Base/GUID.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/Core/Objects/GameManager.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkPlayerRecord.h"
#include "Runtime/Network/NetworkStateBuffers.h"
#include "Runtime/Network/NetworkViewID.h"
#include "Runtime/Network/NetworkViewIDAllocator.h"

namespace Ruvov
{
class GameObject;
}
class ConnectionTester;
class NetworkView;
struct PingTime;

// A remote procedure call kept for players who join later.
struct RPCBufferEntry
{
    std::string name;
    NetworkViewID viewID;
    int senderPlayerID = -1;
    int group = 0;
    std::unique_ptr<BitStream> stream;
};

class NetworkManager : public GlobalGameManager
{
public:
    using Super = GlobalGameManager;
    static constexpr int kClassID = 149;
    static constexpr unsigned kConnectAttempts = 12;
    static constexpr unsigned kConnectIntervalMS = 500;
    static constexpr int kInternalConnectTimeout = 6; // whole seconds

    enum PeerType
    {
        kDisconnected = 0,
        kServer = 1,
        kClient = 2,
    };

    NetworkManager(MemoryLabel label, ObjectCreationMode mode);
    ~NetworkManager() override;
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "NetworkManager"; }
    static void RegisterClass();
    bool IgnoreInGarbageDependencyTracking() const override { return true; }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    void NetworkUpdate() override;
    void NetworkShutdown() override;

    // 0, -2 when the proxy cannot be reached, -3 when the kit refuses.
    int Connect(const std::string& host, int port, const std::string& password);
    void Disconnect(int timeoutMS, bool reset = true);
    // Dispatches the current packet by its message ID.
    void ProcessPacket(unsigned char messageID);
    // The first byte, or behind a time stamp (27 and 8 bytes) byte 9; 27
    // for a stamped packet shorter than 10 bytes.
    static unsigned char PacketMessageID(const Packet& packet);

    // Players.
    int GetPlayerID(const SystemAddress& address) const;
    NetworkPlayerRecord* FindPlayer(const SystemAddress& address);
    SystemAddress GetPlayerAddress(int playerID) const;
    int GetConnectionCount() const { return int(m_Players.size()); }
    std::vector<NetworkPlayerRecord> GetPlayers() const { return m_Players; }
    // The records themselves, for loops that do not change the list.
    const std::vector<NetworkPlayerRecord>& GetPlayerList() const { return m_Players; }
    bool MayReceiveGroupFrom(const SystemAddress& address, int group);
    bool MaySendGroupTo(const SystemAddress& address, int group);
    int AllocatePlayerIndex();

    // State.
    bool IsServer() const { return m_PeerType == kServer; }
    bool IsClient() const { return m_PeerType == kClient; }
    int GetPeerType() const { return m_PeerType; }
    int GetPlayerID() const { return m_PlayerID; }
    int GetDebugLevel() const { return m_DebugLevel; }
    float GetSendRate() const { return m_Sendrate; }
    int GetConnectionLimit() const { return m_ConnectionLimit; }
    bool IsNatEnabled() const { return m_NatClientAttached; }
    bool HasIncomingPassword() const { return !m_Peer->GetIncomingPassword().empty(); }
    SystemAddress GetOwnAddress() const { return m_Peer->GetInternalID(); }
    int GetOwnPort() const { return m_Peer->IsActive() ? m_Peer->GetInternalID().port : 0; }
    NetworkPeer* GetPeer() { return m_Peer.get(); }
    const SystemAddress& GetServerAddress() const { return m_ServerAddress; }
    const NetworkViewIDAllocator& GetViewIDAllocator() const { return m_NetworkViewIDAllocator; }
    int GetLastTesterStatus() const { return m_ConnTesterStatus; }
    std::uint16_t GetRelayPort() const { return m_RelayPort; }
    int GetMinimumAllocatableViewIDs() const { return m_MinimumAllocatableViewIDs; }
    const std::vector<RPCBufferEntry>& GetRPCBuffer() const { return m_RPCBuffer; }
    int GetLevelPrefix() const { return m_LevelPrefix; }
    int GetScopeIndexCount() const { return int(m_PlayerIndices.size()); }
    // A client whose traffic goes through the proxy.
    bool IsClientThroughProxy() const { return IsClient() && m_UseProxy; }
    const SystemAddress& GetProxyAddress() const { return m_ProxyAddress; }

    // Network views.
    void AddSyncedView(NetworkView& view);
    void AddUnsyncedView(NetworkView& view);
    void AddToAllViews(NetworkView& view);
    // Leaves the synchronised and unsynchronised lists (disabled or inactive).
    void RemoveFromViewLists(NetworkView& view);
    // Leaves every list (destroyed).
    void RemoveView(NetworkView& view);
    const std::vector<NetworkView*>& GetSyncedViews() const { return m_SyncedViews; }
    const std::vector<NetworkView*>& GetAllViews() const { return m_AllViews; }
    NetworkView* ViewIDToNetworkView(const NetworkViewID& viewID)
    {
        // The last view found, while the lists are as they were and its ID the same.
        if (m_LastFoundView != nullptr && m_LastFoundVersion == m_ViewListsVersion && *m_LastFoundID == viewID)
            return m_LastFoundView;
        return SearchViews(viewID);
    }
    // A view took another ID: the last view found may no longer be the first of its ID.
    void ViewIDsChanged() { ++m_ViewListsVersion; }
    NetworkViewID GetNextSceneViewID() const;
    NetworkViewID ValidateSceneViewID(NetworkView& view, const NetworkViewID& viewID);
    bool WasViewIdAllocatedByMe(const NetworkViewID& viewID) const;
    int GetViewIDOwner(const NetworkViewID& viewID) const;

    // Remote procedure calls (NetworkManagerRPCs.cpp). Modes: low two bits
    // 0 server, 1 others, 2 all, 3 one player; bit 4 buffered.
    void RegisterRPC(const char* name, RPCFunction handler);
    // On a server: an arriving call goes on to the other players (modes 1
    // and 2) and into the buffer (bit 4); `parameters` is the whole stream
    // as it arrived. A client does nothing.
    void RelayRPC(const char* name, int mode, const NetworkViewID& viewID, int group, std::optional<std::uint64_t> timestamp,
                  const SystemAddress& sender, const BitStream& parameters);
    // Whether RelayRPC sends or keeps a call of `mode` (besides its log line).
    // Modes 1, 2 and every buffered one (bit 4): the set bits of 0xF6.
    bool RelaysRPC(int mode) const { return IsServer() && ((0xF6u >> (mode & 7)) & 1u) != 0; }
    // To every player but `excluded` whose send mask has the group.
    void BroadcastRPC(const char* name, const BitStream& parameters, PacketPriority priority, const SystemAddress& excluded,
                      std::optional<std::uint64_t> timestamp, int group);
    void SendRPCToPlayer(const char* name, const BitStream& parameters, int playerID);
    void AddRPCToBuffer(const char* name, int senderPlayerID, const NetworkViewID& viewID, int group, const BitStream& parameters);
    // Replays the buffer, in order, to a player who just joined.
    void SendBufferedRPCs(const NetworkPlayerRecord& player);
    // The buffered calls that match every given filter are dropped
    // (player -1 and an all-zero view ID match any); a client asks the server.
    void RemoveRPCs(int playerID, const NetworkViewID& viewID, std::uint32_t groupMask);

    // Network instantiation (NetworkInstantiate.cpp): clones the prefab the
    // parameters name, gives its views their IDs, wakes it and tells its
    // scripts; the clone, or null when the call was refused.
    Object* InstantiateFromMessage(BitStream& parameters, const SystemAddress& sender, std::optional<std::uint64_t> timestamp);
    // The prefab stored for an asset GUID; `known` false when none is.
    Ruvov::GameObject* FindPrefab(const GUID& guid, bool& known) const;

    void SetPreviousMasterServerAddress(const SystemAddress& address) { m_PreviousMasterServerAddress = address; }
    // The views' state scratch (NetworkStateBuffers.h).
    NetworkStateBuffers& GetStateBuffers() { return m_StateBuffers; }
    void ChangeFacilitatorAddress(const SystemAddress& address);

private:
    friend class NetworkManagerTesting;
    struct PacketView;

    // Receive loop.
    void UpdateInternalConnect();
    void UpdatePings();
    void SendStates();

    // Dispatch (NetworkManagerPackets.cpp).
    void HandleConnectionAccepted();
    void HandleNewIncomingConnection();
    void HandleConnectionClosed(unsigned char messageID);
    void HandleClientInit(const SystemAddress& relayedAddress);
    void HandleInitialization();
    void HandleRemoveRPCsCommand();
    void HandleStateUpdate(const SystemAddress& sender);
    void RemovePlayer(const SystemAddress& address);
    bool SendToPlayer(const NetworkPlayerRecord& player, BitStream& message);
    void FailedToConnect(int error);

    // Address translation and the proxy (NetworkManagerNat.cpp).
    void HandlePong();
    void HandleNatTargetNotConnected();
    void HandleNatConnectionLost();
    void HandleNatPunchthroughFailed();
    void HandleNatPunchthroughSucceeded();
    void HandleRelayedMessage();
    void HandleProxyServerInit();
    void SendProxyServerInit();
    bool SendProxyClientInit();
    bool ConnectPeer(const SystemAddress& address, const std::string& password);

    // Reserved remote procedures (NetworkManagerRPCs.cpp).
    void RegisterReservedRPCs();
    // A kit RPC to one player, through the proxy when the player is relayed.
    bool SendRPCTo(const NetworkPlayerRecord& player, const char* name, const BitStream& parameters,
                   std::optional<std::uint64_t> timestamp = std::nullopt, PacketPriority priority = HIGH_PRIORITY);
    static void RPCRequestViewIDBatch(RPCParameters* parameters);
    static void RPCReceiveViewIDBatch(RPCParameters* parameters);
    // Network instantiate and destroy (NetworkInstantiate.cpp).
    static void RPCNetworkInstantiate(RPCParameters* parameters);
    static void RPCNetworkDestroy(RPCParameters* parameters);

    void ClearPlayerIndices() { m_PlayerIndices.clear(); }
    void ReleasePlayerIndex(int index);

    float m_Sendrate = 15.0f;
    double m_LastSendTime = -1.0;
    int m_PeerType = kDisconnected;
    int m_PlayerID = -1;
    int m_HighestPlayerID = 0;
    int m_MinimumAllocatableViewIDs = 100;
    std::unique_ptr<NetworkPeer> m_Peer;
    Packet* m_Packet = nullptr;
    int m_LevelPrefix = 0;
    BitStream m_BitStream;
    bool m_MessageQueueRunning = true;
    SystemAddress m_ServerAddress;
    std::string m_ServerPassword;
    PeerGUID m_NATTarget;
    std::vector<RPCBufferEntry> m_RPCBuffer;
    std::vector<NetworkView*> m_SyncedViews;
    std::vector<NetworkView*> m_UnsyncedViews;
    std::vector<NetworkView*> m_AllViews;
    // The lists' search for the first view of the ID; keeps what it found.
    NetworkView* SearchViews(const NetworkViewID& viewID);
    // Packets mostly name the view of the packet before: the last view found,
    // good while the lists and the views' IDs stay as they were.
    std::uint64_t m_ViewListsVersion = 0;
    NetworkView* m_LastFoundView = nullptr;
    const NetworkViewID* m_LastFoundID = nullptr; // the kept view's own ID
    std::uint64_t m_LastFoundVersion = 0;
    std::vector<NetworkPlayerRecord> m_Players;
    int m_DebugLevel = 0;
    NetworkViewIDAllocator m_NetworkViewIDAllocator;
    std::uint32_t m_SendingEnabled = 0;
    bool m_NatClientAttached = false;
    NatPunchthroughClient m_NatPunchthrough;
    SystemAddress m_FacilitatorID{0, kDefaultFacilitatorPort};
    SystemAddress m_PreviousMasterServerAddress;
    SystemAddress m_PreviousFacilitatorAddress;
    bool m_DoingInternalConnect = false;
    int m_InternalConnectStart = 0;
    std::vector<bool> m_PlayerIndices;
    std::unique_ptr<ConnectionTester> m_ConnTester;
    int m_ConnTesterStatus = -1;
    SystemAddress m_ConnTesterAddress{0, kDefaultConnectionTesterPort};
    int m_ConnectionLimit = 0;
    Thread m_PingThread;
    std::deque<PingTime*> m_PingQueue;
    SystemAddress m_ProxyAddress{0, kDefaultProxyPort};
    bool m_UseProxy = false;
    std::string m_ProxyHostName; // resolved when the proxy address is unset
    std::string m_ProxyPassword;
    std::uint16_t m_RelayPort = 0;
    std::vector<std::pair<GUID, PPtr<Ruvov::GameObject>>> m_AssetToPrefab; // ordered by GUID
    std::vector<std::pair<int, GUID>> m_PrefabToAsset; // by prefab instance ID
    NetworkStateBuffers m_StateBuffers;
};

NetworkManager& GetNetworkManager();
NetworkManager* GetNetworkManagerPtr();
