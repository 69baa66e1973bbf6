/*
 * Runs the networking session around one peer. Each frame NetworkUpdate takes packets from the
 * peer, hands them to the master server interface or to ProcessPacket, and then sends the states
 * of the synchronised views if the send interval has passed. Player records, player indices and
 * the RPC buffer last for one session, and Disconnect clears them. The view lists outlive it and
 * hold plain pointers, so a view must leave them before it is destroyed.
 */
#include "Runtime/Network/NetworkManager.h"

#include "Platform/Application/TimeSinceStartup.h"
#include "Platform/NetworkKit/KitTime.h"
#include "Platform/NetworkKit/MessageIdentifiers.h"
#include "Runtime/Base/Assert.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Lifecycle/GameObjectLookups.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Network/ConnectionTester.h"
#include "Runtime/Network/GUIDTransfer.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkLogging.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Network/PingTime.h"
#include "Runtime/Network/ResolveAddress.h"
#include "Runtime/Time/TimeManager.h"

#include <algorithm>

namespace
{
// Without a time manager the clock falls back to the time since start-up.
double NetworkRealtime()
{
    if (auto* time = static_cast<TimeManager*>(GetGameManagerIfExists(ManagerContext::kTimeManager)))
        return time->GetRealtime();
    return GetTimeSinceStartup();
}

bool ApplicationIsQuitting()
{
    auto* input = static_cast<InputManager*>(GetGameManagerIfExists(ManagerContext::kInputManager));
    return input != nullptr && input->GetQuitRequested();
}

// Removing a view that isn't listed does nothing, so callers needn't check first. The order of the
// others is kept, which matters because SearchViews returns the first match.
void EraseView(std::vector<NetworkView*>& list, NetworkView& view)
{
    list.erase(std::remove(list.begin(), list.end(), &view), list.end());
}
} // namespace

NetworkManager& GetNetworkManager() { return static_cast<NetworkManager&>(GetManagerFromContext(ManagerContext::kNetworkManager)); }

// Null while the manager doesn't exist; the RPC handlers and the logging functions test for that.
NetworkManager* GetNetworkManagerPtr()
{
    return static_cast<NetworkManager*>(GetGameManagerIfExists(ManagerContext::kNetworkManager));
}

void NetworkManager::RegisterClass() { RegisterObjectClass<NetworkManager>("NetworkManager", false); }

NetworkManager::NetworkManager(MemoryLabel label, ObjectCreationMode mode)
    : Super(label, mode), m_Peer(std::make_unique<NetworkPeer>())
{
    RegisterReservedRPCs();
    m_Peer->SetOccasionalPing(true);
    m_NatClientAttached = false;
    m_MinimumAllocatableViewIDs = 100;
    // Brings the session fields to their starting values. The peer type is still kDisconnected
    // here, so no disconnection message goes out.
    Disconnect(0, true);
    m_PingThread.SetName("Network Ping");
}

NetworkManager::~NetworkManager()
{
    m_Peer->Shutdown(0);
    // Each queued ping holds a reference that would pass to the ping thread; those never started
    // are released here. A ping already running is waited for below.
    for (PingTime* ping : m_PingQueue)
        ping->Release();
    m_PingQueue.clear();
    m_PingThread.WaitForExit(true);
    // Members are destroyed in reverse order of declaration, so the punch-through client goes
    // before the peer. It is detached first, or the peer would be left with a plugin that no
    // longer exists.
    if (m_NatClientAttached)
        m_Peer->DetachPlugin(&m_NatPunchthrough);
}

// Only the debug level, the send rate and the prefab map are stored; session state is not
// serialized.
template<class TransferFunction> void NetworkManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_DebugLevel, "m_DebugLevel");
    transfer.Transfer(m_Sendrate, "m_Sendrate");
    transfer.BeginTransfer("m_AssetToPrefab", "map", &m_AssetToPrefab, kNoTransferMetaFlags);
    transfer.TransferSTLStyleArray(m_AssetToPrefab, kNoTransferMetaFlags);
    transfer.EndTransfer();
    if constexpr (TransferFunction::IsReading())
    {
        // A map: ordered by GUID, the first of equal keys kept.
        auto less = [](const auto& a, const auto& b) { return GUIDLess(a.first, b.first); };
        // FindPrefab's binary search needs this order. Stability decides which duplicate survives:
        // entries (B, 1), (A, 2), (B, 3) sort to (A, 2), (B, 1), (B, 3), and the erase below
        // leaves (A, 2), (B, 1).
        std::stable_sort(m_AssetToPrefab.begin(), m_AssetToPrefab.end(), less);
        auto same = [](const auto& a, const auto& b) { return !GUIDLess(a.first, b.first) && !GUIDLess(b.first, a.first); };
        m_AssetToPrefab.erase(std::unique(m_AssetToPrefab.begin(), m_AssetToPrefab.end(), same), m_AssetToPrefab.end());
    }
}

void NetworkManager::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void NetworkManager::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void NetworkManager::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void NetworkManager::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

// Rebuilds the reverse table from instance ID to GUID, starting from empty so that a second load
// adds no duplicates. If a prefab is stored under two GUIDs, the stable sort keeps them in GUID
// order.
void NetworkManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    m_PrefabToAsset.clear();
    for (const auto& [guid, prefab] : m_AssetToPrefab)
        m_PrefabToAsset.emplace_back(prefab.GetInstanceID(), guid);
    std::stable_sort(m_PrefabToAsset.begin(), m_PrefabToAsset.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

// Also serves as the common reset, so it must work on a peer that was never started and when
// called twice in a row.
void NetworkManager::Disconnect(int timeoutMS, bool reset)
{
    if (MasterServerInterface* masterServer = GetMasterServerInterfacePtr())
    {
        masterServer->UnregisterHost();
        masterServer->DisconnectQueryPeer();
    }
    // Negative timeouts are raised to 0 first: converted to unsigned, -1 would become a wait of
    // over four billion milliseconds.
    m_Peer->Shutdown(unsigned(std::max(timeoutMS, 0)), 0, LOW_PRIORITY);
    // Sent before the fields below are cleared, so receivers still see the old players and peer
    // type. A repeated call finds kDisconnected and sends nothing.
    if (m_PeerType == kServer || m_PeerType == kClient)
        SendMessageToEveryone(kOnDisconnectedFromServer, MessageData::Int(ID_DISCONNECTION_NOTIFICATION));
    // Without `reset`, security and the incoming password stay set on the peer for a later
    // session; the fields below are cleared in both cases.
    if (reset)
    {
        m_Peer->DisableSecurity();
        m_Peer->SetIncomingPassword("", 0);
    }
    m_Players.clear();
    m_PeerType = kDisconnected;
    // A queue paused in the old session would otherwise keep the next one from receiving packets.
    m_MessageQueueRunning = true;
    m_SendingEnabled = 0;
    m_LevelPrefix = 0;
    m_RPCBuffer.clear();
    m_ServerAddress = UNASSIGNED_SYSTEM_ADDRESS;
    m_ServerPassword.clear();
    m_PlayerID = -1;
    m_HighestPlayerID = 0;
    // Lies before any clock reading, so at the default rate the next session's first send is not
    // held back.
    m_LastSendTime = -1.0;
    m_DoingInternalConnect = false;
    ClearPlayerIndices();
    // The views stay listed, but player indices will be handed out from 0 again, so marks kept for
    // former players must go.
    for (NetworkView* view : m_AllViews)
        view->ResetOwnerAndInitialState();
}

// Does nothing unless the application is really quitting. Beyond what Disconnect resets, it
// returns the facilitator, tester and proxy settings to their defaults and waits for the ping
// thread.
void NetworkManager::NetworkShutdown()
{
    if (!ApplicationIsQuitting())
        return;
    Disconnect(100, true);
    m_MinimumAllocatableViewIDs = 100;
    if (m_NatClientAttached)
    {
        m_Peer->DetachPlugin(&m_NatPunchthrough);
        m_NatClientAttached = false;
    }
    m_FacilitatorID = SystemAddress(0, kDefaultFacilitatorPort);
    m_ConnTesterAddress = SystemAddress(0, kDefaultConnectionTesterPort);
    m_ConnTester.reset();
    m_ConnectionLimit = 0;
    m_ConnTesterStatus = -1;
    m_PingThread.WaitForExit(true);
    m_ProxyAddress = SystemAddress(0, kDefaultProxyPort);
    m_UseProxy = false;
    m_ProxyPassword.clear();
}

void NetworkManager::NetworkUpdate()
{
    // While the queue is paused no packet is taken, but timeouts, pings and state sending below go
    // on.
    m_Packet = m_MessageQueueRunning ? m_Peer->ReceiveIgnoreRPC() : nullptr;
    UpdateInternalConnect();
    if (m_ConnTester)
        m_ConnTesterStatus = m_ConnTester->Update();
    UpdatePings();
    while (m_Packet != nullptr)
    {
        MasterServerInterface* masterServer = GetMasterServerInterfacePtr();
        // Packets from the master server are recognised by address alone and never reach
        // ProcessPacket. Empty ones from elsewhere are dropped, as PacketMessageID needs at least
        // one byte.
        if (masterServer != nullptr && m_Packet->systemAddress == masterServer->GetMasterServerAddress())
            masterServer->ProcessPacket(*m_Packet);
        else if (!m_Packet->data.empty())
            ProcessPacket(PacketMessageID(*m_Packet));
        // Handlers read the packet through the member, which is valid only until this call;
        // clearing it keeps a freed packet from being used.
        m_Peer->DeallocatePacket(m_Packet);
        m_Packet = nullptr;
        // A handler may have paused the queue. The remaining packets then stay with the peer until
        // it runs again.
        if (!m_MessageQueueRunning)
            break;
        m_Packet = m_Peer->ReceiveIgnoreRPC();
    }
    // Tested after the packets, since handling one may have shut the peer down.
    if (!m_Peer->IsActive())
        return;
    SendStates();
    KitSleep(0);
}

unsigned char NetworkManager::PacketMessageID(const Packet& packet)
{
    RUVOV_ASSERT(!packet.data.empty());
    const std::vector<std::uint8_t>& data = packet.data;
    if (data[0] != ID_TIMESTAMP)
        return data[0];
    // Index 9 exists only from 10 bytes on; a shorter packet reports the stamp's own ID instead of
    // reading past its end.
    return data.size() >= 10 ? data[9] : static_cast<unsigned char>(ID_TIMESTAMP);
}

// Works in whole seconds: with a start mark of 10, the time 15.9 counts as 15 and still waits,
// while 16.0 reaches the limit of 6 and fails.
void NetworkManager::UpdateInternalConnect()
{
    if (!m_DoingInternalConnect || int(GetTimeSinceStartup()) - m_InternalConnectStart < kInternalConnectTimeout)
        return;
    // Cleared before the failure is announced, so one attempt is reported once.
    m_DoingInternalConnect = false;
    NetworkError(nullptr, "Unable to connect internally to NAT target(s), no response.");
    FailedToConnect(-5);
}

// One ping runs at a time. The others wait in the queue, and a frame starts at most one.
void NetworkManager::UpdatePings()
{
    if (m_PingQueue.empty() || m_PingThread.IsRunning())
        return;
    PingTime* ping = m_PingQueue.front();
    m_PingQueue.pop_front();
    // The queue's reference goes with the record to the thread.
    m_PingThread.WaitForExit(false);
    m_PingThread.Run(&SendICMPPing, ping);
}

void NetworkManager::SendStates()
{
    const double now = NetworkRealtime();
    // At 15 sends a second the interval is about 0.067 s: after a send at 2.000, the time 2.050
    // waits and 2.070 sends. A rate of 0 makes the interval infinite, so nothing is sent.
    if (!(now > m_LastSendTime + 1.0 / m_Sendrate) || m_Players.empty())
        return;
    for (NetworkView* view : m_SyncedViews)
    {
        if (!GroupInMask(m_SendingEnabled, view->GetGroup()))
            continue;
        if (IsClient())
        {
            // A client sends only the views it owns, and only to the server; a server sends every
            // synchronised view whose group is enabled.
            if (view->GetOwnerAddress() == m_Peer->GetInternalID())
                view->SendState(m_ServerAddress, false);
        }
        else if (IsServer())
            view->SendStateToAll();
    }
    // Takes the current time rather than adding one interval, so sends missed in a long frame are
    // not made up.
    m_LastSendTime = now;
}

// A result of 0 means that the request was issued, not that the connection stands.
int NetworkManager::Connect(const std::string& host, int port, const std::string& password)
{
    if (m_NatClientAttached)
    {
        m_Peer->DetachPlugin(&m_NatPunchthrough);
        m_NatClientAttached = false;
    }
    // Checked before the narrowing to 16 bits, which would turn port 65537 into 1.
    if (port < 0 || port > 0xFFFF)
    {
        ErrorString("Failed to connect. This is caused by an incorrect parameters, internal error or too many existing connections.");
        return -3;
    }
    // The peer of a client starts with its first connection.
    if (!m_Peer->IsActive())
        m_Peer->Startup(4, 0);
    // With the proxy in use, the peer connects to the proxy with the proxy's password. The real
    // server's address and password are only stored here, for use once the proxy connection is up.
    if (m_UseProxy)
    {
        ResolveAddress(m_ProxyAddress, m_ProxyHostName,
                       "Cannot resolve proxy address, make sure you are connected to the internet before connecting to a server.");
        const std::string proxyHost = m_ProxyAddress.ToString(false);
        if (!m_Peer->Connect(proxyHost.c_str(), m_ProxyAddress.port, m_ProxyPassword.c_str(), int(m_ProxyPassword.size()), 0,
                             kConnectAttempts, kConnectIntervalMS))
        {
            ErrorString(Format("Failed to connect to proxy server at %s\n", m_ProxyAddress.ToString().c_str()));
            return -2;
        }
        NetworkInfo(nullptr, Format("Sent connect request to proxy at %s\n", m_ProxyAddress.ToString().c_str()));
        m_ServerAddress = SystemAddress(host.c_str(), std::uint16_t(port));
        if (!password.empty())
            m_ServerPassword = password;
    }
    else if (!m_Peer->Connect(host.c_str(), std::uint16_t(port), password.c_str(), int(password.size()), 0, kConnectAttempts,
                              kConnectIntervalMS))
    {
        ErrorString("Failed to connect. This is caused by an incorrect parameters, internal error or too many existing connections.");
        return -3;
    }
    NetworkInfo(nullptr, "Running as client. No player ID set yet.");
    return 0;
}

// The host is passed without its port, which Connect takes separately.
bool NetworkManager::ConnectPeer(const SystemAddress& address, const std::string& password)
{
    const std::string host = address.ToString(false);
    return m_Peer->Connect(host.c_str(), address.port, password.c_str(), int(password.size()), 0, kConnectAttempts,
                           kConnectIntervalMS);
}

void NetworkManager::FailedToConnect(int error) { SendMessageToEveryone(kOnFailedToConnect, MessageData::Int(error)); }

int NetworkManager::GetPlayerID(const SystemAddress& address) const
{
    for (const NetworkPlayerRecord& player : m_Players)
        if (player.address == address)
            return player.playerID;
    return -1;
}

// Points into the player vector, so the result must not be kept across a change to the list.
NetworkPlayerRecord* NetworkManager::FindPlayer(const SystemAddress& address)
{
    for (NetworkPlayerRecord& player : m_Players)
        if (player.address == address)
            return &player;
    return nullptr;
}

SystemAddress NetworkManager::GetPlayerAddress(int playerID) const
{
    for (const NetworkPlayerRecord& player : m_Players)
        if (player.playerID == playerID)
            return player.address;
    return UNASSIGNED_SYSTEM_ADDRESS;
}

// An unknown address is refused silently here, while MaySendGroupTo also logs it.
bool NetworkManager::MayReceiveGroupFrom(const SystemAddress& address, int group)
{
    const NetworkPlayerRecord* player = FindPlayer(address);
    return player != nullptr && GroupInMask(player->receiveGroupMask, group);
}

bool NetworkManager::MaySendGroupTo(const SystemAddress& address, int group)
{
    const NetworkPlayerRecord* player = FindPlayer(address);
    if (player == nullptr)
    {
        NetworkInfo(nullptr, Format("NetworkPlayer instance not found for address %s, probably not connected", address.ToString().c_str()));
        return false;
    }
    return GroupInMask(player->sendGroupMask, group);
}

// Hands out the lowest free index: flags {true, false, true} give 1, and {true, true} grow the
// list and give 2.
int NetworkManager::AllocatePlayerIndex()
{
    auto free = std::find(m_PlayerIndices.begin(), m_PlayerIndices.end(), false);
    const int index = int(free - m_PlayerIndices.begin());
    const bool grown = free == m_PlayerIndices.end();
    if (grown)
        m_PlayerIndices.push_back(true);
    else
        *free = true;
    for (NetworkView* view : m_AllViews)
    {
        // A reused index may still carry its former player's mark, and the newcomer would then
        // count as having received the initial state. A newly added index has no former holder.
        if (!grown)
            view->SetInitialStateSent(index, false);
        view->SetScope(index, true);
    }
    return index;
}

// Only the flag is cleared; the list doesn't shrink, so the other players' indices stay as they
// are. An index out of range, such as -1, is ignored.
void NetworkManager::ReleasePlayerIndex(int index)
{
    if (index >= 0 && std::size_t(index) < m_PlayerIndices.size())
        m_PlayerIndices[std::size_t(index)] = false;
}

// Leaving both lists first keeps a view in one of them and only once, even when it is added again.
// The new version makes ViewIDToNetworkView search afresh.
void NetworkManager::AddSyncedView(NetworkView& view)
{
    ++m_ViewListsVersion;
    EraseView(m_SyncedViews, view);
    EraseView(m_UnsyncedViews, view);
    m_SyncedViews.push_back(&view);
}

void NetworkManager::AddUnsyncedView(NetworkView& view)
{
    ++m_ViewListsVersion;
    EraseView(m_SyncedViews, view);
    EraseView(m_UnsyncedViews, view);
    m_UnsyncedViews.push_back(&view);
}

// Lookups by ID don't use this list, so the version stays the same.
void NetworkManager::AddToAllViews(NetworkView& view)
{
    EraseView(m_AllViews, view);
    m_AllViews.push_back(&view);
}

// The view remains in the list of all views, so a disabled one still follows changes of player
// indices and the reset on disconnect.
void NetworkManager::RemoveFromViewLists(NetworkView& view)
{
    ++m_ViewListsVersion;
    EraseView(m_SyncedViews, view);
    EraseView(m_UnsyncedViews, view);
}

// Must run before the view's memory goes: besides the lists, the last-found shortcut points into
// the view, and the version change retires it.
void NetworkManager::RemoveView(NetworkView& view)
{
    RemoveFromViewLists(view);
    EraseView(m_AllViews, view);
}

// Synchronised views are searched first, so they win if an ID occurs in both lists. A miss is
// logged and leaves the remembered view as it was.
NetworkView* NetworkManager::SearchViews(const NetworkViewID& viewID)
{
    for (const std::vector<NetworkView*>* list : {&m_SyncedViews, &m_UnsyncedViews})
        for (NetworkView* view : *list)
            if (view->GetViewID() == viewID)
            {
                m_LastFoundView = view;
                m_LastFoundID = &view->GetViewID();
                m_LastFoundVersion = m_ViewListsVersion;
                return view;
            }
    ErrorString(Format("View ID %s not found during lookup. Strange behaviour may occur", viewID.ToString().c_str()));
    return nullptr;
}

// One above the highest scene ID in use: 3 and 7 give 8, and gaps are not refilled. Without scene
// IDs the result is 1, so 0 stays free to mean invalid.
NetworkViewID NetworkManager::GetNextSceneViewID() const
{
    std::uint32_t highest = 0;
    for (const NetworkView* view : m_AllViews)
        if (view->GetViewID().type == 1)
            highest = std::max(highest, view->GetViewID().id);
    NetworkViewID next;
    next.SetSceneID(highest + 1);
    return next;
}

// Returns the ID to use and leaves setting it to the caller. The view itself is skipped in the
// comparison, so it may keep an ID it already has.
NetworkViewID NetworkManager::ValidateSceneViewID(NetworkView& view, const NetworkViewID& viewID)
{
    bool valid = viewID.type == 1 && viewID.id != 0;
    for (const std::vector<NetworkView*>* list : {&m_SyncedViews, &m_UnsyncedViews})
        for (const NetworkView* other : *list)
            if (other != &view && other->GetViewID() == viewID)
                valid = false;
    if (valid)
        return viewID;
    LogString(Format("Fixing invalid scene view ID %s", viewID.ToString().c_str()));
    return GetNextSceneViewID();
}

int NetworkManager::GetViewIDOwner(const NetworkViewID& viewID) const
{
    return m_NetworkViewIDAllocator.FindOwner(viewID.id, viewID.type);
}

bool NetworkManager::WasViewIdAllocatedByMe(const NetworkViewID& viewID) const { return GetViewIDOwner(viewID) == m_PlayerID; }

// A client only sends the request; otherwise the local buffer is edited. The order of the writes
// is the message format that the receiving handler must follow.
void NetworkManager::RemoveRPCs(int playerID, const NetworkViewID& viewID, std::uint32_t groupMask)
{
    if (IsClient())
    {
        m_BitStream.Reset();
        m_BitStream.Write(std::uint8_t(kMsgRemoveRPCs));
        m_BitStream.Write(std::int32_t(playerID));
        NetworkViewID::Write(viewID, m_BitStream);
        m_BitStream.Write(groupMask);
        if (m_Peer->Send(m_BitStream, HIGH_PRIORITY, RELIABLE_ORDERED, 0, m_ServerAddress, false))
            NetworkInfo(nullptr, "Sent remove RPCs player command to server");
        else
            NetworkError(nullptr, "Failed to send remove RPCs command to network");
        return;
    }
    int removed = 0;
    for (auto entry = m_RPCBuffer.begin(); entry != m_RPCBuffer.end();)
    {
        // The three filters must all match. Player 2 with an empty view ID drops that player's
        // calls in the masked groups; player -1 with a view ID drops that view's calls from any
        // sender.
        const bool matches = GroupInMask(groupMask, entry->group) && (viewID.IsNone() || entry->viewID == viewID) &&
                             (playerID == -1 || entry->senderPlayerID == playerID);
        if (!matches)
        {
            ++entry;
            continue;
        }
        NetworkInfo(nullptr, Format("RPC %s with %s, player ID %d and group %d, removed from RPC buffer.", entry->name.c_str(),
                                    entry->viewID.ToString().c_str(), entry->senderPlayerID, entry->group));
        // The log line above reads the entry, so it has to come before the erase. Erasing already
        // yields the next entry, which is why only the other branch advances.
        entry = m_RPCBuffer.erase(entry);
        ++removed;
    }
    NetworkInfo(nullptr, Format("%d RPC function were removed with RemoveRPC", removed));
}

void NetworkManager::ChangeFacilitatorAddress(const SystemAddress& address)
{
    // Asked before the connection is closed, as the answer decides whether to connect to the new
    // address. If there was no connection, the new address is only stored.
    const bool wasConnected = m_Peer->IsConnected(m_FacilitatorID);
    m_Peer->CloseConnection(m_FacilitatorID, true, 0, LOW_PRIORITY);
    m_PreviousFacilitatorAddress = m_FacilitatorID;
    m_FacilitatorID = address;
    if (wasConnected && !ConnectPeer(m_FacilitatorID, ""))
        ErrorString("Internal problem connecting to new facilitator address");
}
