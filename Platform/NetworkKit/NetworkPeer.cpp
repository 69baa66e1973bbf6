/*
 * Runs connections, a handshake and packet delivery on top of one ENet host. Receive pops a queue
 * and services the host only when that queue is empty; servicing turns ENet events into handshake
 * steps, plugin calls or queued packets. A connection carries application data only after hello
 * and welcome have crossed on the system channel. Each ENet peer's data pointer and its Connection
 * refer to each other, so both links must be set and cleared together. Raw datagrams share the
 * socket and are picked out by the intercept hook before ENet parses them.
 */
#include "Platform/NetworkKit/NetworkPeer.h"

#include "Platform/NetworkKit/KitProtocol.h"
#include "Platform/NetworkKit/KitTime.h"
#include "Platform/NetworkKit/MessageIdentifiers.h"
#include "Platform/NetworkKit/NameLookup.h"
#include "Platform/NetworkKit/NetworkPeerPlugin.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>
#include <random>

using namespace KitProtocol;

// State of one link, from the connection attempt or ENet's connect event until HandleDisconnect or
// ReleaseAll removes it. m_Connections owns it by pointer, so the address stored in the ENet peer
// stays valid while the list grows.
struct NetworkPeer::Connection
{
    ENetPeer* transport = nullptr;
    SystemAddress address;
    PeerGUID guid;
    bool incoming = false;
    // Set by the hello or welcome, not by ENet's connect event; guid and clockOffsetMS mean
    // something only from then on.
    bool established = false;
    bool closing = false; // closed from this side: no notice is delivered
    std::uint32_t timeoutMS = NetworkPeer::kDefaultTimeoutMS;
    std::string password; // sent with the hello of an outgoing connection
    std::uint64_t helloSentMS = 0;  // this peer's time when its hello left
    std::int64_t clockOffsetMS = 0; // this peer's clock minus the other side's
};

namespace
{
// The peer whose host is being serviced: the transport's intercept hook has
// no user pointer of its own.
thread_local NetworkPeer* gServicedPeer = nullptr;

void InitializeTransportOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { enet_initialize(); });
}

SystemAddress FromTransportAddress(const ENetAddress& address) { return SystemAddress(address.host, address.port); }

ENetAddress ToTransportAddress(const SystemAddress& address)
{
    ENetAddress result{};
    result.host = address.binaryAddress;
    result.port = address.port;
    return result;
}

// Joins two 32-bit draws. The value that marks an unassigned GUID is replaced by 1, so a running
// peer is never mistaken for none.
std::uint64_t RandomGUIDValue()
{
    std::random_device device;
    std::uint64_t value = (std::uint64_t(device()) << 32) | device();
    return value == UNASSIGNED_PEER_GUID.g ? 1 : value;
}

// Tries the text as an address first and asks the resolver only if that fails, so a host name can
// block the caller.
bool ParseHost(const char* host, std::uint32_t& binary)
{
    SystemAddress parsed;
    if (parsed.SetBinaryAddress(host))
    {
        binary = parsed.binaryAddress;
        return true;
    }
    const std::string resolved = LookupHostAddress(host);
    if (resolved.empty() || !parsed.SetBinaryAddress(resolved.c_str()))
        return false;
    binary = parsed.binaryAddress;
    return true;
}

// RELIABLE gets a channel of its own because ENet orders reliable packets within a channel: a lost
// one would otherwise hold up the ordered messages. The clamp keeps a caller's index off the
// reliable and system channels, so -1 becomes 0.
std::uint8_t TransportChannel(PacketReliability reliability, int orderingChannel)
{
    if (reliability == RELIABLE)
        return kReliableChannel;
    return std::uint8_t(std::clamp(orderingChannel, 0, kOrderingChannelCount - 1));
}

// Unsequenced packets may arrive in any order. With no flag ENet drops a packet that arrives after
// a newer one on its channel. Every other mode is sent as reliable.
std::uint32_t TransportFlags(PacketReliability reliability)
{
    switch (reliability)
    {
    case UNRELIABLE:
        return ENET_PACKET_FLAG_UNSEQUENCED;
    case UNRELIABLE_SEQUENCED:
        return 0;
    default:
        return ENET_PACKET_FLAG_RELIABLE;
    }
}
} // namespace

NetworkPeer::NetworkPeer() { InitializeTransportOnce(); }

// Plugins are told first, while the host still exists. The list is being walked, so OnDetach must
// not call DetachPlugin on this peer. Shutdown(0) sends the disconnects once and does not wait for
// answers.
NetworkPeer::~NetworkPeer()
{
    for (NetworkPeerPlugin* plugin : m_Plugins)
        plugin->OnDetach();
    m_Plugins.clear();
    Shutdown(0);
}

// A second call while running returns true and ignores its arguments; Shutdown must come first to
// change them. Each real start draws a new GUID.
bool NetworkPeer::Startup(unsigned maxConnections, std::uint16_t port, const char* bindAddress)
{
    if (m_Host != nullptr)
        return true;
    SystemAddress bound(bindAddress, port);
    ENetAddress address = ToTransportAddress(bound);
    // One slot beyond the limit, so a refused connection can be told why.
    m_Host = enet_host_create(&address, std::max(1u, maxConnections) + 1, kChannelCount, 0, 0);
    if (m_Host == nullptr)
        return false;
    m_Host->intercept = &NetworkPeer::Intercept;
    // With port 0 the system picks the port, so the real one is read back from the socket.
    ENetAddress actual{};
    enet_socket_get_address(m_Host->socket, &actual);
    m_Bound = SystemAddress(bound.binaryAddress, actual.port);
    m_GUID.g = RandomGUIDValue();
    return true;
}

// Asks every connection to disconnect, then services the host until all have answered or the time
// is up. Whatever is left is dropped, including packets queued but not yet received by the
// application.
void NetworkPeer::Shutdown(unsigned blockDurationMS, std::uint8_t, PacketPriority)
{
    if (m_Host == nullptr)
        return;
    bool waiting = false;
    for (auto& connection : m_Connections)
    {
        // Marked first so that HandleDisconnect removes the connection without queuing a notice.
        connection->closing = true;
        enet_peer_disconnect(connection->transport, kClosedWord);
        waiting = true;
    }
    enet_host_flush(m_Host);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(blockDurationMS);
    ENetEvent event;
    while (waiting && std::chrono::steady_clock::now() < deadline)
    {
        gServicedPeer = this;
        const int serviced = enet_host_service(m_Host, &event, 1);
        gServicedPeer = nullptr;
        // ENet hands over ownership of a received packet, so even data that is no longer wanted
        // must be destroyed.
        if (serviced > 0 && event.type == ENET_EVENT_TYPE_RECEIVE)
            enet_packet_destroy(event.packet);
        if (serviced > 0 && event.type == ENET_EVENT_TYPE_DISCONNECT)
            HandleDisconnect(event.peer, event.data);
        waiting = !m_Connections.empty();
    }
    // Must come before the host is destroyed, because it resets ENet peers that live inside the
    // host.
    ReleaseAll();
    enet_host_destroy(m_Host);
    m_Host = nullptr;
    m_Bound = SystemAddress();
}

void NetworkPeer::ReleaseAll()
{
    for (auto& connection : m_Connections)
    {
        // Cleared because the Connection it points to is about to be freed.
        connection->transport->data = nullptr;
        enet_peer_reset(connection->transport);
    }
    m_Connections.clear();
    m_Delivered.clear();
}

void NetworkPeer::SetIncomingPassword(const char* data, int length)
{
    // The length is explicit, so a password may contain zero bytes. A null pointer or a negative
    // length gives an empty one.
    m_IncomingPassword.assign(data != nullptr ? data : "", data != nullptr ? std::size_t(std::max(length, 0)) : 0);
}

// True means only that an attempt has begun; success or failure arrives later as a packet. An
// address that still has an entry, even one that is closing, is refused.
bool NetworkPeer::Connect(const char* host, std::uint16_t port, const char* password, int passwordLength, unsigned,
                          unsigned attempts, unsigned intervalMS, std::uint32_t timeoutMS)
{
    std::uint32_t binary = 0;
    if (m_Host == nullptr || host == nullptr || !ParseHost(host, binary))
        return false;
    const SystemAddress target(binary, port);
    if (FindConnection(target) != nullptr)
        return false;
    ENetAddress address = ToTransportAddress(target);
    ENetPeer* transport = enet_host_connect(m_Host, &address, kChannelCount, 0);
    if (transport == nullptr)
        return false;
    // The attempts end together after attempts x interval.
    const std::uint32_t attemptSpan = std::max(1u, attempts) * std::max(1u, intervalMS);
    // With minimum and maximum equal, elapsed time alone decides: 12 attempts of 500 ms give up
    // after about 6000 ms. The factors are at least 1 because ENet takes 0 as its own default.
    // This limit holds until the welcome arrives.
    enet_peer_timeout(transport, 0, attemptSpan, attemptSpan);
    auto connection = std::make_unique<Connection>();
    connection->transport = transport;
    connection->address = target;
    connection->timeoutMS = timeoutMS != 0 ? timeoutMS : kDefaultTimeoutMS;
    // HandleConnect recognises an outgoing connection by this pointer being set.
    transport->data = connection.get();
    // Clamped because the hello carries the length in 16 bits.
    connection->password.assign(password != nullptr ? password : "",
                                password != nullptr ? std::size_t(std::clamp(passwordLength, 0, 0xFFFF)) : 0);
    m_Connections.push_back(std::move(connection));
    return true;
}

// With a notification, ENet first sends what is queued, and the entry stays until its disconnect
// event. Without one, the entry is gone on return and the other side finds out only by timeout.
void NetworkPeer::CloseConnection(const SystemAddress& target, bool sendNotification, std::uint8_t, PacketPriority)
{
    Connection* connection = FindConnection(target);
    if (connection == nullptr)
        return;
    connection->closing = true;
    if (sendNotification)
        enet_peer_disconnect_later(connection->transport, kClosedWord);
    else
    {
        // Kept apart because HandleDisconnect frees the connection, while the reset still needs
        // the ENet peer.
        ENetPeer* transport = connection->transport;
        HandleDisconnect(transport, 0);
        enet_peer_reset(transport);
    }
    enet_host_flush(m_Host);
}

bool NetworkPeer::IsConnected(const SystemAddress& target) const
{
    const Connection* connection = FindConnection(target);
    return connection != nullptr && connection->established && !connection->closing;
}

unsigned NetworkPeer::GetConnectionCount() const
{
    return unsigned(std::count_if(m_Connections.begin(), m_Connections.end(),
                                  [](const auto& c) { return c->established && !c->closing; }));
}

void NetworkPeer::SetTimeoutTime(std::uint32_t timeoutMS, const SystemAddress& target)
{
    if (Connection* connection = FindConnection(target))
    {
        connection->timeoutMS = timeoutMS;
        // Before the handshake ends the value is only stored, so the attempt keeps its own limit;
        // the hello or welcome applies it later.
        if (connection->established)
            enet_peer_timeout(connection->transport, 0, timeoutMS, timeoutMS);
    }
}

// Also finds connections that are closing or still in the handshake, so callers must check the
// flags themselves. The pointer is valid until the entry is removed.
NetworkPeer::Connection* NetworkPeer::FindConnection(const SystemAddress& address) const
{
    for (const auto& connection : m_Connections)
        if (connection->address == address)
            return connection.get();
    return nullptr;
}

PeerGUID NetworkPeer::GetGuidFromSystemAddress(const SystemAddress& address) const
{
    const Connection* connection = FindConnection(address);
    return connection != nullptr ? connection->guid : UNASSIGNED_PEER_GUID;
}

SystemAddress NetworkPeer::GetSystemAddressFromGuid(const PeerGUID& guid) const
{
    // Entries still in the handshake are skipped because their GUID is not known yet.
    for (const auto& connection : m_Connections)
        if (connection->established && connection->guid == guid)
            return connection->address;
    return UNASSIGNED_SYSTEM_ADDRESS;
}

bool NetworkPeer::SendOn(Connection& connection, const std::uint8_t* data, std::size_t length,
                         PacketReliability reliability, int orderingChannel)
{
    ENetPacket* packet = enet_packet_create(data, length, TransportFlags(reliability));
    if (packet == nullptr)
        return false;
    // ENet takes ownership of the packet only when the send succeeds; after a failure it must be
    // destroyed here.
    if (enet_peer_send(connection.transport, TransportChannel(reliability, orderingChannel), packet) < 0)
    {
        enet_packet_destroy(packet);
        return false;
    }
    return true;
}

// Urgent packets leave at once; lower priorities wait until the host is next serviced or flushed.
void NetworkPeer::FlushFor(PacketPriority priority)
{
    if (priority <= HIGH_PRIORITY)
        enet_host_flush(m_Host);
}

bool NetworkPeer::Send(const BitStream& stream, PacketPriority priority, PacketReliability reliability,
                       int orderingChannel, const SystemAddress& target, bool broadcast)
{
    // Whole bytes are sent, so a stream of 9 bits goes out as 2 bytes and the receiver sees the
    // padding bits too.
    return Send(stream.GetData(), stream.GetNumberOfBytesUsed(), priority, reliability, orderingChannel, target, broadcast);
}

// A broadcast goes to every established connection except the target, and returns true even when
// there was none. A single send is true only if ENet accepted the packet.
bool NetworkPeer::Send(const std::uint8_t* data, std::size_t length, PacketPriority priority,
                       PacketReliability reliability, int orderingChannel, const SystemAddress& target, bool broadcast)
{
    if (m_Host == nullptr || data == nullptr || length == 0)
        return false;
    bool sent = false;
    if (broadcast)
    {
        // SendOn stands before the "or" so that one success does not skip the remaining
        // connections.
        for (auto& connection : m_Connections)
            if (connection->established && !connection->closing && connection->address != target)
                sent = SendOn(*connection, data, length, reliability, orderingChannel) || sent;
    }
    else if (Connection* connection = FindConnection(target); connection != nullptr && connection->established && !connection->closing)
        sent = SendOn(*connection, data, length, reliability, orderingChannel);
    if (sent)
        FlushFor(priority);
    return sent || broadcast;
}

// Needs an established connection, so the handlers set that flag before they answer through here.
// Flushed at once, whatever else is waiting.
bool NetworkPeer::SendSystemMessage(const BitStream& message, const SystemAddress& target)
{
    Connection* connection = FindConnection(target);
    if (m_Host == nullptr || connection == nullptr || !connection->established)
        return false;
    ENetPacket* packet = enet_packet_create(message.GetData(), message.GetNumberOfBytesUsed(), ENET_PACKET_FLAG_RELIABLE);
    if (enet_peer_send(connection->transport, kSystemChannel, packet) < 0)
    {
        enet_packet_destroy(packet);
        return false;
    }
    enet_host_flush(m_Host);
    return true;
}

// Sends mark, type and body straight through the host's socket, so a ping is 4 + 1 + 8 = 13 bytes.
// Using the same socket keeps the source port the connections use, which punch-through depends on.
// Nothing is resent if it is lost.
bool NetworkPeer::SendRawDatagram(std::uint8_t type, const BitStream& body, const SystemAddress& target)
{
    if (m_Host == nullptr)
        return false;
    std::vector<std::uint8_t> datagram(std::begin(kRawMark), std::end(kRawMark));
    datagram.push_back(type);
    datagram.insert(datagram.end(), body.GetData(), body.GetData() + body.GetNumberOfBytesUsed());
    ENetBuffer buffer;
    buffer.data = datagram.data();
    buffer.dataLength = datagram.size();
    ENetAddress address = ToTransportAddress(target);
    return enet_socket_send(m_Host->socket, &address, &buffer, 1) == int(datagram.size());
}

bool NetworkPeer::Ping(const char* host, std::uint16_t port, bool)
{
    std::uint32_t binary = 0;
    if (m_Host == nullptr || host == nullptr || !ParseHost(host, binary))
        return false;
    BitStream body;
    // The other side returns this time unchanged, so the round trip can be measured on this clock
    // alone.
    body.Write(GetKitTimeMS());
    return SendRawDatagram(kPing, body, SystemAddress(binary, port));
}

// A reused packet still holds its old contents but also its buffer, which saves an allocation;
// callers must overwrite every field.
std::unique_ptr<Packet> NetworkPeer::NewPacket()
{
    if (m_FreePackets.empty())
        return std::make_unique<Packet>();
    std::unique_ptr<Packet> packet = std::move(m_FreePackets.back());
    m_FreePackets.pop_back();
    return packet;
}

std::uint64_t NetworkPeer::GetLocalTimeMS() const
{
    const std::int64_t now = std::int64_t(GetKitTimeMS()) + m_LocalClockOffsetMS;
    // A negative offset larger than the clock would wrap around in unsigned form, so the time
    // stops at 0.
    return now > 0 ? std::uint64_t(now) : 0;
}

// Rewrites a leading timestamp from the sender's clock to this one: with an offset of -200, a
// remote time of 5000 becomes 4800. The bytes are stored back from the lowest, at index 8, up to
// index 1. Times that would fall below 0 become 0, and data without a full timestamp is left
// alone.
void NetworkPeer::ToLocalTime(std::vector<std::uint8_t>& data, std::int64_t clockOffsetMS)
{
    // [27][time, 8 bytes big-endian]...
    if (data.size() < 9 || data[0] != ID_TIMESTAMP || clockOffsetMS == 0)
        return;
    std::uint64_t remote = 0;
    for (int i = 1; i <= 8; ++i)
        remote = (remote << 8) | data[std::size_t(i)];
    const std::int64_t local = std::int64_t(remote) + clockOffsetMS;
    std::uint64_t value = local > 0 ? std::uint64_t(local) : 0;
    for (int i = 8; i >= 1; --i, value >>= 8)
        data[std::size_t(i)] = std::uint8_t(value & 0xFF);
}

void NetworkPeer::DeliverPacket(const SystemAddress& from, const PeerGUID& guid, std::vector<std::uint8_t> data)
{
    std::unique_ptr<Packet> packet = NewPacket();
    packet->systemAddress = from;
    packet->guid = guid;
    packet->data = std::move(data);
    m_Delivered.push_back(std::move(packet));
}

void NetworkPeer::DeliverPacket(const SystemAddress& from, const PeerGUID& guid, const std::uint8_t* data, std::size_t length)
{
    std::unique_ptr<Packet> packet = NewPacket();
    packet->systemAddress = from;
    packet->guid = guid;
    packet->data.assign(data, data + length);
    m_Delivered.push_back(std::move(packet));
}

// Runs RPC packets itself and returns the others; ReceiveIgnoreRPC returns RPC packets as well.
// Either way the caller owns the packet until it passes it to DeallocatePacket.
Packet* NetworkPeer::Receive() { return PopPacket(true); }
Packet* NetworkPeer::ReceiveIgnoreRPC() { return PopPacket(false); }

void NetworkPeer::DeallocatePacket(Packet* packet)
{
    constexpr std::size_t kKeptPackets = 256;
    if (packet == nullptr)
        return;
    // Keeps at most 256 packets with buffers up to 4096 bytes, so the spare data stays within 1
    // MiB; larger packets are freed.
    if (m_FreePackets.size() < kKeptPackets && packet->data.capacity() <= 4096)
        m_FreePackets.emplace_back(packet);
    else
        delete packet;
}

Packet* NetworkPeer::PopPacket(bool runRPCs)
{
    if (m_Host == nullptr)
        return nullptr;
    for (;;)
    {
        // The network and the plugins run only once the queue is drained, so a caller should
        // receive until null comes back.
        if (m_Delivered.empty())
            Service();
        if (m_Delivered.empty())
            return nullptr;
        std::unique_ptr<Packet> packet = std::move(m_Delivered.front());
        m_Delivered.pop_front();
        const std::vector<std::uint8_t>& data = packet->data;
        // The RPC ID is either the first byte or follows a timestamp, which takes bytes 0 to 8 and
        // so leaves the ID at index 9.
        const bool isRPC = !data.empty() && (data[0] == ID_RPC || (data[0] == ID_TIMESTAMP && data.size() > 9 && data[9] == ID_RPC));
        if (runRPCs && isRPC)
        {
            HandleRPCPacket(data.data(), packet->length(), packet->systemAddress);
            DeallocatePacket(packet.release());
            continue;
        }
        return packet.release();
    }
}

// Gives each plugin its turn, then takes events until 32 packets wait or ENet has none left.
// Packets queued from the intercept hook arrive inside one service call, so the queue can grow
// past 32.
void NetworkPeer::Service()
{
    for (NetworkPeerPlugin* plugin : m_Plugins)
        plugin->Update();
    // A few packets at a time: the transport keeps the rest queued, and the
    // released packets are reused for the next ones.
    constexpr std::size_t kDeliveredPerService = 32;
    ENetEvent event;
    // Must be set around servicing: without it Intercept leaves raw datagrams to ENet.
    gServicedPeer = this;
    while (m_Host != nullptr && m_Delivered.size() < kDeliveredPerService && enet_host_service(m_Host, &event, 0) > 0)
        HandleEvent(event);
    gServicedPeer = nullptr;
}

void NetworkPeer::HandleEvent(ENetEvent& event)
{
    switch (event.type)
    {
    case ENET_EVENT_TYPE_CONNECT:
        HandleConnect(event.peer);
        break;
    case ENET_EVENT_TYPE_DISCONNECT:
        HandleDisconnect(event.peer, event.data);
        break;
    case ENET_EVENT_TYPE_RECEIVE:
    {
        // The pointer is null once the connection has been removed, and its late data is then
        // discarded.
        auto* connection = static_cast<Connection*>(event.peer->data);
        if (connection != nullptr && !connection->closing && event.packet->dataLength > 0)
        {
            if (event.channelID == kSystemChannel)
            {
                BitStream message(event.packet->data, event.packet->dataLength);
                HandleSystemMessage(*connection, message);
            }
            else if (connection->established) // nothing passes before the handshake
            {
                DeliverPacket(connection->address, connection->guid, event.packet->data, event.packet->dataLength);
                // The packet just queued is the last one, so its timestamp is converted in place
                // before the application can see it.
                ToLocalTime(m_Delivered.back()->data, connection->clockOffsetMS);
            }
        }
        // DeliverPacket copied the bytes, so the ENet packet can go on every path.
        enet_packet_destroy(event.packet);
        break;
    }
    default:
        break;
    }
}

// ENet reports both directions with the same event. An outgoing peer already has its Connection
// attached and sends the hello; any other is incoming, gets a new entry and waits for one.
void NetworkPeer::HandleConnect(ENetPeer* transport)
{
    if (auto* own = static_cast<Connection*>(transport->data))
    {
        // Our own attempt reached the other side: introduce ourselves.
        BitStream hello;
        hello.Write(std::uint8_t(kHello));
        hello.Write(m_GUID.g);
        // Kept so that the welcome can be placed within the round trip.
        own->helloSentMS = GetLocalTimeMS();
        hello.Write(own->helloSentMS);
        hello.Write(std::uint16_t(own->password.size()));
        hello.WriteBytes(own->password.data(), own->password.size());
        // Built by hand because SendSystemMessage refuses a connection that is not yet
        // established.
        ENetPacket* packet = enet_packet_create(hello.GetData(), hello.GetNumberOfBytesUsed(), ENET_PACKET_FLAG_RELIABLE);
        if (enet_peer_send(transport, kSystemChannel, packet) < 0)
            enet_packet_destroy(packet);
        enet_host_flush(m_Host);
        return;
    }
    auto connection = std::make_unique<Connection>();
    connection->transport = transport;
    connection->address = FromTransportAddress(transport->address);
    connection->incoming = true;
    transport->data = connection.get();
    m_Connections.push_back(std::move(connection));
    // The waiting hello times out like a connection attempt.
    enet_peer_timeout(transport, 0, 6000, 6000);
}

// Ends a handshake with a reason: the word travels in ENet's disconnect, and the other side's
// HandleDisconnect turns it into a packet. The entry stays until ENet reports the disconnect, and
// closing makes its further messages ignored meanwhile.
void NetworkPeer::Refuse(Connection& connection, std::uint32_t word)
{
    connection.closing = true;
    enet_peer_disconnect_later(connection.transport, word);
    enet_host_flush(m_Host);
}

// Drives the handshake, then offers other messages to the plugins. An incoming connection accepts
// one hello and an outgoing one accepts one welcome; until then everything else is dropped. Refuse
// keeps the entry alive, so the reference stays valid after it.
void NetworkPeer::HandleSystemMessage(Connection& connection, BitStream& message)
{
    std::uint8_t id = 0;
    message.Read(id);
    if (id == kHello && connection.incoming && !connection.established)
    {
        std::uint64_t guid = 0, remoteTime = 0;
        std::uint16_t length = 0;
        std::string password;
        // The claimed length is checked before the string is resized. A password of 3 bytes leaves
        // 24 bits here; a claim of 4 would need 32 and is refused.
        if (!message.Read(guid) || !message.Read(remoteTime) || !message.Read(length) || length * 8u > message.GetNumberOfUnreadBits())
            return Refuse(connection, ID_MODIFIED_PACKET);
        password.resize(length);
        message.ReadBytes(password.data(), length);
        if (password != m_IncomingPassword)
            return Refuse(connection, ID_INVALID_PASSWORD);
        if (GetSystemAddressFromGuid(PeerGUID{guid}) == connection.address)
            return Refuse(connection, ID_ALREADY_CONNECTED);
        unsigned incoming = 0;
        // This connection is not established yet and so does not count itself: with a limit of 4,
        // the fifth finds 4 and is refused.
        for (const auto& other : m_Connections)
            incoming += other->incoming && other->established && !other->closing;
        if (incoming >= m_MaxIncoming)
            return Refuse(connection, ID_NO_FREE_INCOMING_CONNECTIONS);
        connection.guid.g = guid;
        connection.established = true;
        // The hello's one-way delay is not known here: taken as none.
        connection.clockOffsetMS = std::int64_t(GetLocalTimeMS()) - std::int64_t(remoteTime);
        // Replaces the short handshake limit with the connection's own timeout.
        enet_peer_timeout(connection.transport, 0, connection.timeoutMS, connection.timeoutMS);
        BitStream welcome;
        welcome.Write(std::uint8_t(kWelcome));
        welcome.Write(m_GUID.g);
        welcome.Write(GetLocalTimeMS());
        SendSystemMessage(welcome, connection.address);
        DeliverPacket(connection.address, connection.guid, {ID_NEW_INCOMING_CONNECTION});
        return;
    }
    if (id == kWelcome && !connection.incoming && !connection.established)
    {
        std::uint64_t guid = 0, remoteTime = 0;
        if (!message.Read(guid))
            return;
        connection.guid.g = guid;
        connection.established = true;
        // The other side stamped its welcome about halfway through the round
        // trip; it learns the same estimate, with the sign turned.
        if (message.Read(remoteTime))
        {
            const std::uint64_t now = GetLocalTimeMS();
            // A hello sent at 1000 and answered at 1100 gives a midpoint of 1050. If the welcome
            // says 5000, the offset is 1050 - 5000 = -3950, and adding it to a remote time gives
            // local time. The min keeps the unsigned difference from wrapping if the clock was set
            // back.
            const std::uint64_t midpoint = connection.helloSentMS + (now - std::min(now, connection.helloSentMS)) / 2;
            connection.clockOffsetMS = std::int64_t(midpoint) - std::int64_t(remoteTime);
            BitStream offset;
            offset.Write(std::uint8_t(kClockOffset));
            offset.Write(connection.clockOffsetMS);
            SendSystemMessage(offset, connection.address);
        }
        enet_peer_timeout(connection.transport, 0, connection.timeoutMS, connection.timeoutMS);
        DeliverPacket(connection.address, connection.guid, {ID_CONNECTION_REQUEST_ACCEPTED});
        return;
    }
    if (!connection.established)
        return;
    // Replaces the estimate from the hello, which had the one-way delay in it. The sign is turned
    // because the sender measured its own clock minus this one: -3950 there is 3950 here.
    if (id == kClockOffset && connection.incoming)
    {
        std::int64_t senderMinusThis = 0;
        if (message.Read(senderMinusThis))
            connection.clockOffsetMS = -senderMinusThis;
        return;
    }
    for (NetworkPeerPlugin* plugin : m_Plugins)
    {
        // The offset is in bits and skips the ID byte. It is set again for each plugin, since the
        // previous one may have read part of the message before declining.
        message.SetReadOffset(8);
        if (plugin->OnSystemMessage(id, connection.address, connection.guid, message))
            return;
    }
}

// Removes the connection and queues at most one notice. An established link reports a loss for
// word 0 and a disconnection for any other word; a failed outgoing attempt reports its reason. A
// connection closed from this side, or an incoming one that never finished its handshake, ends
// silently.
void NetworkPeer::HandleDisconnect(ENetPeer* transport, std::uint32_t word)
{
    auto* connection = static_cast<Connection*>(transport->data);
    if (connection == nullptr)
        return;
    transport->data = nullptr;
    if (!connection->closing)
    {
        if (connection->established)
            DeliverPacket(connection->address, connection->guid,
                          {std::uint8_t(word == 0 ? ID_CONNECTION_LOST : ID_DISCONNECTION_NOTIFICATION)});
        else if (!connection->incoming)
        {
            // A refusal names its reason in the disconnect word.
            const bool named = word == ID_NO_FREE_INCOMING_CONNECTIONS || word == ID_CONNECTION_BANNED ||
                               word == ID_INVALID_PASSWORD || word == ID_ALREADY_CONNECTED || word == ID_MODIFIED_PACKET;
            // Only the listed words pass through as message IDs; any other, including 0 from a
            // timeout, becomes a failed attempt.
            DeliverPacket(connection->address, connection->guid, {std::uint8_t(named ? word : std::uint32_t(ID_CONNECTION_ATTEMPT_FAILED))});
        }
    }
    // This frees the Connection, so no pointer or reference to it may be used afterwards.
    m_Connections.erase(std::find_if(m_Connections.begin(), m_Connections.end(),
                                     [&](const auto& c) { return c.get() == connection; }));
}

// ENet calls this for each datagram before parsing it; 1 means consumed, 0 leaves it to ENet.
// Fewer than 5 bytes cannot hold the mark and a type, so HandleRawDatagram can count on its type
// byte.
int NetworkPeer::Intercept(ENetHost* host, ENetEvent*)
{
    NetworkPeer* peer = gServicedPeer;
    if (peer == nullptr || peer->m_Host != host || host->receivedDataLength < sizeof(kRawMark) + 1 ||
        std::memcmp(host->receivedData, kRawMark, sizeof(kRawMark)) != 0)
        return 0;
    peer->HandleRawDatagram(FromTransportAddress(host->receivedAddress), host->receivedData + sizeof(kRawMark),
                            host->receivedDataLength - sizeof(kRawMark));
    return 1;
}

// Answers pings and reports pongs itself, and offers other types to the plugins until one accepts.
// The sender needs no connection, so the GUID in a pong is only what the datagram claims.
void NetworkPeer::HandleRawDatagram(const SystemAddress& from, const std::uint8_t* data, std::size_t length)
{
    BitStream body(data + 1, length - 1);
    const std::uint8_t type = data[0];
    if (type == kPing)
    {
        std::uint64_t time = 0;
        if (!body.Read(time))
            return;
        BitStream pong;
        pong.Write(time);
        pong.Write(m_GUID.g);
        SendRawDatagram(kPong, pong, from);
        return;
    }
    if (type == kPong)
    {
        std::uint64_t time = 0, guid = 0;
        if (!body.Read(time) || !body.Read(guid))
            return;
        BitStream packet;
        packet.Write(std::uint8_t(ID_PONG));
        packet.Write(time);
        DeliverPacket(from, PeerGUID{guid}, std::vector<std::uint8_t>(packet.GetData(), packet.GetData() + packet.GetNumberOfBytesUsed()));
        return;
    }
    for (NetworkPeerPlugin* plugin : m_Plugins)
    {
        // The body begins after the type byte, so each plugin reads from its very start, unlike
        // system messages, which still hold their ID.
        body.ResetReadPointer();
        if (plugin->OnRawDatagram(type, from, body))
            return;
    }
}

// The peer keeps the pointer but does not own the plugin, which must be detached before it is
// destroyed if the peer lives on. A second attach is ignored, so Update runs once per service.
void NetworkPeer::AttachPlugin(NetworkPeerPlugin* plugin)
{
    if (plugin == nullptr || std::find(m_Plugins.begin(), m_Plugins.end(), plugin) != m_Plugins.end())
        return;
    m_Plugins.push_back(plugin);
    plugin->OnAttach(*this);
}

void NetworkPeer::DetachPlugin(NetworkPeerPlugin* plugin)
{
    auto it = std::find(m_Plugins.begin(), m_Plugins.end(), plugin);
    if (it == m_Plugins.end())
        return;
    // Taken off the list before it is told; a plugin that was not attached gets no OnDetach.
    m_Plugins.erase(it);
    plugin->OnDetach();
}
