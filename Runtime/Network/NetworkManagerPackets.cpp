// The dispatch of arriving packets: the kit's connection events and the
// engine's own messages. Every packet is outside input.
#include "Runtime/Network/NetworkManager.h"

#include "Platform/NetworkKit/MessageIdentifiers.h"
#include "Runtime/Base/Assert.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Lifecycle/GameObjectLookups.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Network/ConnectionTester.h"
#include "Runtime/Network/NetworkLogging.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Network/RelayHeader.h"

namespace
{
std::string AddressText(const SystemAddress& address) { return address.ToString(); }

// Returns void, so handlers can log and leave in one statement.
void DropShortPacket(const char* what, const SystemAddress& sender)
{
    ErrorString(Format("Dropped a short %s packet from %s", what, AddressText(sender).c_str()));
}
} // namespace

// Routes one packet by its ID. The handlers take the packet from m_Packet rather than as an
// argument, so it must stay set for the whole call. For a timestamped state update the caller has
// to pass the ID behind the timestamp, since ID_TIMESTAMP itself has no case here.
void NetworkManager::ProcessPacket(unsigned char messageID)
{
    RUVOV_ASSERT(m_Packet != nullptr);
    const Packet& packet = *m_Packet;
    const SystemAddress& sender = packet.systemAddress;
    switch (messageID)
    {
    // Needs no action, but without its own case it would be reported as an unhandled message.
    case ID_INTERNAL_PING:
        break;
    case ID_RPC:
        if (std::string error = m_Peer->HandleRPCPacket(packet.data.data(), packet.length(), sender); !error.empty())
            NetworkError(nullptr, error);
        break;
    case ID_CONNECTION_REQUEST_ACCEPTED:
        HandleConnectionAccepted();
        break;
    case ID_CONNECTION_ATTEMPT_FAILED:
        ErrorString(Format("The connection request to %s failed. Are you sure the server can be connected to?", AddressText(sender).c_str()));
        FailedToConnect(ID_CONNECTION_ATTEMPT_FAILED);
        break;
    case ID_ALREADY_CONNECTED:
        NetworkError(nullptr, Format("Failed to connect to %s because this system is already connected. This can occur when the network "
                                     "connection is disconnected too quickly for the remote system to receive the disconnect "
                                     "notification, for example when using Network.Disconnect(0).",
                                     AddressText(sender).c_str()));
        FailedToConnect(ID_ALREADY_CONNECTED);
        break;
    case ID_NEW_INCOMING_CONNECTION:
        HandleNewIncomingConnection();
        break;
    case ID_NO_FREE_INCOMING_CONNECTIONS:
        ErrorString("The system we attempted to connect to is not accepting new connections.");
        FailedToConnect(ID_NO_FREE_INCOMING_CONNECTIONS);
        break;
    case ID_DISCONNECTION_NOTIFICATION:
    case ID_CONNECTION_LOST:
        HandleConnectionClosed(messageID);
        break;
    case ID_RSA_PUBLIC_KEY_MISMATCH:
        ErrorString("We preset an RSA public key which does not match what the system we connected to is using.");
        FailedToConnect(ID_RSA_PUBLIC_KEY_MISMATCH);
        break;
    case ID_CONNECTION_BANNED:
        ErrorString("We are banned from the system we attempted to connect to.");
        FailedToConnect(ID_CONNECTION_BANNED);
        break;
    case ID_INVALID_PASSWORD:
        // The sender only selects the wording; a refusal by the proxy and one by the server both
        // fail the connect attempt.
        if (sender == m_ProxyAddress)
            ErrorString("The proxy server is using a password and has refused our connection because we did not set it correctly.");
        else
            ErrorString("The remote system is using a password and has refused our connection because we did not set the correct password.");
        FailedToConnect(ID_INVALID_PASSWORD);
        break;
    case ID_MODIFIED_PACKET:
        ErrorString("A packet has been tampered with in transit.");
        break;
    case ID_PONG:
        HandlePong();
        break;
    case ID_NAT_TARGET_NOT_CONNECTED:
        HandleNatTargetNotConnected();
        break;
    case ID_NAT_CONNECTION_TO_TARGET_LOST:
        HandleNatConnectionLost();
        break;
    case ID_NAT_PUNCHTHROUGH_FAILED:
        HandleNatPunchthroughFailed();
        break;
    case ID_NAT_PUNCHTHROUGH_SUCCEEDED:
        HandleNatPunchthroughSucceeded();
        break;
    case kMsgStateUpdate:
    case kMsgStateInitial:
        // Read in place: the packet outlives the update, the stream lets go after it.
        m_BitStream = BitStream::Borrowing(packet.data.data(), std::uint32_t(packet.length() * 8));
        // HandleStateUpdate has several early returns. With the Reset here in the caller, each of
        // them still releases the borrowed packet data.
        HandleStateUpdate(sender);
        m_BitStream.Reset();
        break;
    case kMsgInitialization:
        // Only from the system this client connects to.
        if (!IsServer() && sender == (m_UseProxy ? m_ProxyAddress : m_ServerAddress))
            HandleInitialization();
        else
            NetworkError(nullptr, Format("Ignored an initialization message from %s", AddressText(sender).c_str()));
        break;
    case kMsgRemoveRPCs:
        // The sender must already have a player record, so a system that has connected but not
        // completed its client init cannot remove RPCs.
        if (IsServer() && FindPlayer(sender) != nullptr)
            HandleRemoveRPCsCommand();
        else
            NetworkError(nullptr, Format("Ignored a remove RPCs command from %s", AddressText(sender).c_str()));
        break;
    case kMsgClientInit:
        // The unassigned address marks a direct client, which makes HandleClientInit load the
        // packet and use its sender address.
        if (IsServer())
            HandleClientInit(UNASSIGNED_SYSTEM_ADDRESS);
        else
            NetworkError(nullptr, Format("Unhandled message %d from %s", int(messageID), AddressText(sender).c_str()));
        break;
    case kMsgRelayed:
        // HandleRelayedMessage takes the client's address from the payload, so this check is what
        // limits such claims to the proxy.
        if (IsServer() && sender == m_ProxyAddress)
            HandleRelayedMessage();
        else
            NetworkError(nullptr, Format("Ignored a relayed message from %s, which is not the proxy", AddressText(sender).c_str()));
        break;
    case kMsgProxyServerInit:
        if (sender == m_ProxyAddress)
            HandleProxyServerInit();
        else
            NetworkError(nullptr, Format("Ignored a proxy reply from %s, which is not the proxy", AddressText(sender).c_str()));
        break;
    default:
        NetworkError(nullptr, Format("Unhandled message %d from %s", int(messageID), AddressText(sender).c_str()));
        break;
    }
}

// An accepted connection can mean several things, told apart by the sender and this peer's role. A
// client reaching the facilitator goes on to punch through, a server reaching the proxy asks for a
// relay, and what remains is a client that must now introduce itself with a client init.
void NetworkManager::HandleConnectionAccepted()
{
    const SystemAddress sender = m_Packet->systemAddress;
    const bool fromFacilitator = sender == m_FacilitatorID;
    const bool fromProxy = sender == m_ProxyAddress;
    if (fromFacilitator && m_NatClientAttached && !IsServer())
    {
        NetworkInfo(nullptr, Format("Connected to facilitator at %s\n", AddressText(sender).c_str()));
        NetworkInfo(nullptr, Format("Doing NAT punch through to %s using %s\n", m_NATTarget.ToString().c_str(),
                                    AddressText(m_FacilitatorID).c_str()));
        // The client init is not sent yet: the connection so far is only to the facilitator. A
        // successful punch-through leads to another connect, whose acceptance comes back through
        // this method.
        m_NatPunchthrough.OpenNAT(m_NATTarget, m_FacilitatorID);
        return;
    }
    if (fromFacilitator && IsServer())
    {
        NetworkInfo(nullptr, Format("Connected to facilitator at %s\n", AddressText(sender).c_str()));
        return;
    }
    if (fromProxy && IsServer())
    {
        if (!m_UseProxy)
        {
            ErrorString("Connected to proxy server but proxy support not enabled.");
            return;
        }
        SendProxyServerInit();
        return;
    }
    bool sent = false;
    if (m_UseProxy)
    {
        // Here the sender is the proxy, so m_ServerAddress is left alone; SendProxyClientInit
        // still needs it to name the real server.
        sent = SendProxyClientInit();
        NetworkInfo(nullptr, Format("Sending init req. to %s, relayed through proxy", AddressText(m_ServerAddress).c_str()));
    }
    else
    {
        // The address that accepted the connection is the one from which ProcessPacket will later
        // take the initialization message.
        m_ServerAddress = sender;
        m_BitStream.Reset();
        m_BitStream.Write(std::uint8_t(kMsgClientInit));
        // HandleClientInit on the server skips the ID byte and reads this 32-bit value, so both
        // sides must change together.
        m_BitStream.Write(std::int32_t(kNetworkProtocolVersion));
        sent = m_Peer->Send(m_BitStream, HIGH_PRIORITY, RELIABLE_ORDERED, 0, sender, false);
    }
    if (!sent)
        ErrorString("Failed to send client init to server.");
    NetworkInfo(nullptr, Format("Connected to %s\n", AddressText(sender).c_str()));
}

// No player record is made here. A server only logs the connection, and the player is registered
// when its client init arrives.
void NetworkManager::HandleNewIncomingConnection()
{
    const SystemAddress sender = m_Packet->systemAddress;
    // Tested before the role, so the tester's connection is neither logged as a client's nor
    // closed on a peer that is not a server.
    if (sender == m_ConnTesterAddress && m_ConnTester)
    {
        // The tester reached this device's server port.
        m_ConnTesterStatus = 2;
        m_ConnTester->SetStatus(2);
        m_ConnTester->FinishTest();
        return;
    }
    if (IsServer())
    {
        NetworkInfo(nullptr, Format("New connection established (%s)", AddressText(sender).c_str()));
        return;
    }
    m_Peer->CloseConnection(sender, true, 0, LOW_PRIORITY);
    NetworkError(nullptr, "New incoming connection but not a server.");
}

// The order of the tests matters, because a server treats any sender that passes the earlier ones
// as a player. The messageID is forwarded to receivers so they can tell a notified disconnect from
// a lost connection.
void NetworkManager::HandleConnectionClosed(unsigned char messageID)
{
    const SystemAddress sender = m_Packet->systemAddress;
    // Without this early return a server would pass the drop of a former master server or
    // facilitator to RemovePlayer, which would report an unknown client.
    if ((IsServer() && (sender == m_PreviousMasterServerAddress || sender == m_PreviousFacilitatorAddress)) ||
        sender == m_ConnTesterAddress)
        return;
    if (sender == m_FacilitatorID && IsServer())
    {
        // Success here only means the attempt has begun; its outcome arrives as a later packet.
        if (ConnectPeer(m_FacilitatorID, ""))
            LogString("Connection lost to NAT facilitator, reconnecting.\n");
        else
            ErrorString(Format("Failed to reconnect to NAT facilitator at %s\n", AddressText(m_FacilitatorID).c_str()));
        return;
    }
    if (sender == m_ProxyAddress)
    {
        NetworkLog(nullptr, Format("Lost connection to proxy server at %s", AddressText(sender).c_str()));
        if (IsClient())
            SendMessageToEveryone(kOnDisconnectedFromServer, MessageData::Int(messageID));
        return;
    }
    if (IsServer())
    {
        // The ID is looked up before RemovePlayer, while the record still exists.
        NetworkInfo(nullptr, Format("A client has disconnected from this server. Player ID %d, IP %s", GetPlayerID(sender),
                                    AddressText(sender).c_str()));
        RemovePlayer(sender);
        return;
    }
    // Only the server's own notice ends a client's session.
    if (IsClient() && sender == m_ServerAddress)
    {
        LogString("The server has disconnected from the client. Most likely the server has shut down.");
        // Sent before the peer type and player list change, so receivers still see the session
        // that is ending.
        SendMessageToEveryone(kOnDisconnectedFromServer, MessageData::Int(messageID));
        m_PeerType = kDisconnected;
        m_Players.clear();
    }
}

// Registers a client and answers with its player ID and view ID batches. An unassigned address
// means a direct client. Any other value is a relayed client's address, and then the caller must
// have left m_BitStream positioned at the protocol version.
void NetworkManager::HandleClientInit(const SystemAddress& relayedAddress)
{
    const Packet& packet = *m_Packet;
    const bool relayed = relayedAddress != UNASSIGNED_SYSTEM_ADDRESS;
    const SystemAddress client = relayed ? relayedAddress : packet.systemAddress;
    if (!relayed)
    {
        m_BitStream.SetData(packet.data.data(), packet.length());
        m_BitStream.IgnoreBits(8);
    }
    std::int32_t version = 0;
    if (!m_BitStream.Read(version))
        return DropShortPacket("client init", client);
    // A connected player's second init would count it twice.
    if (FindPlayer(client) != nullptr)
    {
        NetworkError(nullptr, Format("Ignored a second client init from %s", AddressText(client).c_str()));
        return;
    }
    NetworkLog(nullptr, Format("Network protocol version %d connected", version));
    // Taken after the checks, so a short or repeated init uses up no number. The counter only
    // rises here: after player 4 comes player 5, even if player 4 has left.
    const int playerID = ++m_HighestPlayerID;

    // The same stream held the request and now builds the reply, so it can be reset only after the
    // version has been read.
    m_BitStream.Reset();
    NetworkPlayerRecord player;
    player.playerID = playerID;
    player.scopeIndex = AllocatePlayerIndex();
    // For a relayed client this is the GUID of the proxy's packet; the address is what identifies
    // such a player.
    player.guid = packet.guid.ToString();
    player.address = client;
    player.relayed = relayed;
    if (relayed)
    {
        NetworkInfo(nullptr, Format("Registering new proxied client %s", AddressText(client).c_str()));
        // The header must be first in the stream, ahead of the initialization message that it
        // wraps for the proxy.
        WriteRelayHeader(m_BitStream, kMsgRelayToClient, client);
    }
    m_Players.push_back(player);

    const int batchSize = m_NetworkViewIDAllocator.GetBatchSize();
    // Rounds up so the batches cover at least the minimum. With a minimum of 100 and batches of 50
    // this gives 99 / 50 + 1 = 2; a minimum of 101 gives 3. The batch size must not be zero.
    const int batchCount = (m_MinimumAllocatableViewIDs - 1) / batchSize + 1;
    // HandleInitialization reads these fields in the same order: version, server's ID, client's
    // ID, batch size, batch count, then the batches.
    m_BitStream.Write(std::uint8_t(kMsgInitialization));
    m_BitStream.Write(std::int32_t(kNetworkProtocolVersion));
    m_BitStream.Write(std::int32_t(m_PlayerID));
    m_BitStream.Write(std::int32_t(playerID));
    m_BitStream.Write(std::int32_t(batchSize));
    m_BitStream.Write(std::int32_t(batchCount));
    for (int i = 0; i < batchCount; ++i)
        m_BitStream.Write(std::int32_t(m_NetworkViewIDAllocator.AllocateBatch(playerID)));
    NetworkLog(nullptr, Format("Allocated %d batches of size %d for player %d", batchCount, batchSize, playerID));

    // The packet's sender is the right destination in both cases: the client itself, or the proxy
    // that forwards to it.
    if (m_Peer->Send(m_BitStream, HIGH_PRIORITY, RELIABLE_ORDERED, 0, packet.systemAddress, false))
        NetworkInfo(nullptr, Format("Sent initalization to player %d", playerID));
    else
        ErrorString("Failed to send initialization message to new client");
    // Takes the local record, so it does not depend on a reference into m_Players, which can move
    // when the list grows.
    SendBufferedRPCs(player);
    // Comes last, so whatever a receiver sends to the new player follows its initialization and
    // buffered RPCs.
    SendMessageToEveryone(kOnPlayerConnected, MessageData::Int(playerID));
}

// The client's half of the handshake. Everything is read and checked before the player ID, the
// allocator or the player list is touched, so a rejected message leaves the session as it was.
void NetworkManager::HandleInitialization()
{
    const Packet& packet = *m_Packet;
    m_BitStream.SetData(packet.data.data(), packet.length());
    m_BitStream.IgnoreBits(8);
    std::int32_t value = 0, serverID = 0, ownID = 0, batchSize = 0, batchCount = 0;
    if (!m_BitStream.Read(value) || !m_BitStream.Read(serverID) || !m_BitStream.Read(ownID) || !m_BitStream.Read(batchSize) ||
        !m_BitStream.Read(batchCount))
        return DropShortPacket("initialization", packet.systemAddress);
    // Counts are checked against the bits left before anything is kept.
    if (batchSize <= 0 || batchCount < 0 || std::uint64_t(batchCount) * 32 > m_BitStream.GetNumberOfUnreadBits())
    {
        ErrorString(Format("Dropped an initialization message from %s with %d batches of size %d", AddressText(packet.systemAddress).c_str(),
                           batchCount, batchSize));
        return;
    }
    std::vector<int> batches;
    batches.resize(std::size_t(batchCount));
    for (int& batch : batches)
    {
        std::int32_t number = 0;
        m_BitStream.Read(number);
        if (number < 0)
            return DropShortPacket("initialization", packet.systemAddress);
        batch = number;
    }
    m_PlayerID = ownID;
    // The allocator gets its batch size and both player IDs first, and only then the batches that
    // the server assigned.
    m_NetworkViewIDAllocator.Initialize(batchSize, m_MinimumAllocatableViewIDs, serverID, ownID);
    for (int batch : batches)
        m_NetworkViewIDAllocator.FeedAvailableBatch(batch);
    NetworkPlayerRecord server;
    server.playerID = serverID;
    server.scopeIndex = 0;
    server.address = packet.systemAddress;
    m_Players.clear(); // a client's only record is its server's
    m_Players.push_back(server);
    m_PeerType = kClient;
    m_SendingEnabled = 0xFFFFFFFFu;
    // Through a proxy, the server's traffic arrives from the proxy's address, so from here on that
    // address stands for the server. The real address was needed only for the client init.
    if (m_UseProxy)
        m_ServerAddress = m_ProxyAddress;
    // Sent once the player ID, the server's record and the peer type are in place, so receivers
    // can use the connection at once.
    SendMessageToEveryone(kOnConnectedToServer, MessageData());
    NetworkInfo(nullptr, Format("Set player ID to %d\n", ownID));
}

void NetworkManager::HandleRemoveRPCsCommand()
{
    const Packet& packet = *m_Packet;
    m_BitStream.SetData(packet.data.data(), packet.length());
    m_BitStream.IgnoreBits(8);
    std::int32_t playerID = 0;
    NetworkViewID viewID;
    std::uint32_t groupMask = 0;
    // All three values must be present before anything is removed; a message cut off after the
    // view ID changes nothing.
    if (!m_BitStream.Read(playerID) || !NetworkViewID::Read(viewID, m_BitStream) || !m_BitStream.Read(groupMask))
        return DropShortPacket("remove RPCs", packet.systemAddress);
    RemoveRPCs(playerID, viewID, groupMask);
}

// Expects m_BitStream to start at the message's first byte, which may be a timestamp marker. For
// relayed updates the sender is the client's address from the relay header, not the proxy's.
void NetworkManager::HandleStateUpdate(const SystemAddress& sender)
{
    std::uint8_t id = 0;
    // Remains -1 when the message has no timestamp, so Unpack receives that value in the info.
    double timestamp = -1.0;
    // An empty stream leaves id at 0 and is then caught by the failed view ID read below.
    m_BitStream.Read(id);
    if (id == ID_TIMESTAMP)
    {
        std::uint64_t time = 0;
        if (!m_BitStream.Read(time) || !m_BitStream.Read(id))
            return DropShortPacket("state", sender);
        // Turns the integer time into a fraction by dividing by 1000, so 2500 becomes 2.5.
        timestamp = double(time) / 1000.0;
    }
    NetworkViewID viewID;
    if (!NetworkViewID::Read(viewID, m_BitStream))
        return DropShortPacket("state", sender);
    const int senderID = GetPlayerID(sender);
    NetworkView* view = ViewIDToNetworkView(viewID);
    if (view == nullptr)
    {
        NetworkError(nullptr, Format("Received state update for view id' %s' but the NetworkView doesn't exist", viewID.ToString().c_str()));
        return;
    }
    if (!MayReceiveGroupFrom(sender, view->GetGroup()))
    {
        NetworkInfo(nullptr, Format("Received state update for view '%s' and ignored it because the channel %d is disabled.\n",
                                    viewID.ToString().c_str(), view->GetGroup()));
        return;
    }
    if (IsClient())
    {
        if (view->HasOwner())
        {
            NetworkError(nullptr, "State update for an object this players owns has been received. Packet was ignored.");
            return;
        }
        // A client takes state only from the peer it is connected to, which is the proxy when one
        // is used.
        if (sender != (m_UseProxy ? m_ProxyAddress : m_ServerAddress))
        {
            NetworkError(nullptr, Format("State update was received from someone else than the server. Packet was ignored. Sender was %s",
                                         AddressText(sender).c_str()));
            return;
        }
    }
    NetworkMessageInfo info;
    info.timestamp = timestamp;
    info.sender = senderID;
    info.viewID = viewID;
    // The stream now stands just behind the view ID, where the view's own data begins. The id is
    // the one after any timestamp, so the view can tell an initial state from an update.
    view->Unpack(m_BitStream, info, id);
}

// Serves direct and relayed clients alike, since both are recorded under their own address.
void NetworkManager::RemovePlayer(const SystemAddress& address)
{
    NetworkPlayerRecord* player = FindPlayer(address);
    if (player == nullptr)
    {
        ErrorString("A client which was not in the connected player list disconnected. ???");
        return;
    }
    // The record stays in the list, marked as disconnecting, while receivers run, so they can
    // still look the player up.
    player->disconnecting = true;
    // Copied out because the pointer may no longer be valid after the message, while the ID can
    // still find the record.
    const int playerID = player->playerID;
    SendMessageToEveryone(kOnPlayerDisconnected, MessageData::Int(playerID));
    // A receiver may have changed the list: find the record again.
    auto it = std::find_if(m_Players.begin(), m_Players.end(), [&](const NetworkPlayerRecord& p) { return p.playerID == playerID; });
    if (it == m_Players.end())
        return;
    // The index is released before the erase, which invalidates the iterator. Unlike the player
    // ID, it goes back for reuse.
    ReleasePlayerIndex(it->scopeIndex);
    m_Players.erase(it);
}
