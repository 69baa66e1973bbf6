#pragma once
// One endpoint of the kit over a UDP transport: connections with a
// handshake (GUIDs, password, connection limit), sends with priority,
// reliability and ordering channel, delivered packets whose first byte is a
// kit or application message ID, unconnected pings, named remote procedure
// calls and plugins. Serviced by its owner's Receive calls (no thread of its
// own); one thread at a time.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Platform/NetworkKit/BitStream.h"
#include "Platform/NetworkKit/Packet.h"
#include "Platform/NetworkKit/PacketPriority.h"
#include "Platform/NetworkKit/SystemAddress.h"

class NetworkPeer;
class NetworkPeerPlugin;
struct _ENetHost;
struct _ENetPeer;
struct _ENetEvent;

// What a remote procedure receives: its parameter bits (from the first bit
// of `input`), who called and the caller's time stamp (0 without one).
struct RPCParameters
{
    const std::uint8_t* input = nullptr;
    std::uint32_t numberOfBitsOfData = 0;
    SystemAddress sender;
    PeerGUID guid;
    NetworkPeer* recipient = nullptr;
    std::uint64_t remoteTimestamp = 0;
    const char* functionName = ""; // the name's one copy (RPCNames.h)
};
using RPCFunction = void (*)(RPCParameters*);

class NetworkPeer
{
public:
    static constexpr std::uint32_t kDefaultTimeoutMS = 10000;

    NetworkPeer();
    ~NetworkPeer();
    NetworkPeer(const NetworkPeer&) = delete;
    NetworkPeer& operator=(const NetworkPeer&) = delete;

    // Opens the socket on `port` (0 any) of `bindAddress` with room for
    // `maxConnections`; false when the socket cannot be opened.
    bool Startup(unsigned maxConnections, std::uint16_t port, const char* bindAddress = "0.0.0.0");
    // Closes every connection with a notice, waits up to the block duration
    // for the notices to be acknowledged and closes the socket.
    void Shutdown(unsigned blockDurationMS, std::uint8_t orderingChannel = 0, PacketPriority priority = LOW_PRIORITY);
    bool IsActive() const { return m_Host != nullptr; }

    void SetMaximumIncomingConnections(unsigned count) { m_MaxIncoming = count; }
    unsigned GetMaximumIncomingConnections() const { return m_MaxIncoming; }
    void SetIncomingPassword(const char* data, int length);
    const std::string& GetIncomingPassword() const { return m_IncomingPassword; }
    void DisableSecurity() {}
    // The transport pings every connection on its own; kept for callers.
    void SetOccasionalPing(bool on) { m_OccasionalPing = on; }

    // Time stamps. Each side of a connection learns the other's clock in
    // the handshake; a delivered packet that starts with a time stamp
    // (ID_TIMESTAMP and 8 bytes) carries it converted to this peer's time.
    // This peer's clock is the kit time plus an offset that is 0 unless a
    // test gives it the clock of another host.
    std::uint64_t GetLocalTimeMS() const;
    void SetLocalClockOffset(std::int64_t milliseconds) { m_LocalClockOffsetMS = milliseconds; }

    // Starts a connection: `attempts` tries `intervalMS` apart, then the
    // attempt fails (ID_CONNECTION_ATTEMPT_FAILED). False when the peer is
    // not active, the host does not resolve, or a connection to it exists.
    bool Connect(const char* host, std::uint16_t port, const char* password, int passwordLength, unsigned socketIndex = 0,
                 unsigned attempts = 12, unsigned intervalMS = 500, std::uint32_t timeoutMS = 0);
    void CloseConnection(const SystemAddress& target, bool sendNotification, std::uint8_t orderingChannel = 0,
                         PacketPriority priority = LOW_PRIORITY);
    // True once the handshake with `target` is complete.
    bool IsConnected(const SystemAddress& target) const;
    unsigned GetConnectionCount() const;
    // Silence on an established link longer than this reports it lost.
    void SetTimeoutTime(std::uint32_t timeoutMS, const SystemAddress& target);

    // To `target`, or with `broadcast` to every connection but `target`.
    bool Send(const BitStream& stream, PacketPriority priority, PacketReliability reliability, int orderingChannel,
              const SystemAddress& target, bool broadcast);
    bool Send(const std::uint8_t* data, std::size_t length, PacketPriority priority, PacketReliability reliability,
              int orderingChannel, const SystemAddress& target, bool broadcast);

    // The next delivered packet or null. Receive runs remote procedure calls
    // itself; ReceiveIgnoreRPC hands them out as ID_RPC packets.
    Packet* Receive();
    Packet* ReceiveIgnoreRPC();
    void DeallocatePacket(Packet* packet);

    // An unconnected ping; the answer arrives as ID_PONG [28][time u64].
    bool Ping(const char* host, std::uint16_t port, bool onlyReplyOnAcceptingConnections);

    SystemAddress GetInternalID() const { return m_Bound; }
    PeerGUID GetMyGUID() const { return m_GUID; }
    PeerGUID GetGuidFromSystemAddress(const SystemAddress& address) const;
    SystemAddress GetSystemAddressFromGuid(const PeerGUID& guid) const;

    void RegisterAsRemoteProcedureCall(const char* name, RPCFunction function);
    // [27 time][11][name][u32 bit count][bits] to the target (or all others).
    bool RPC(const char* name, const BitStream* parameters, PacketPriority priority, PacketReliability reliability,
             int orderingChannel, const SystemAddress& target, bool broadcast, bool includeTimestamp);
    // Appends the RPC message to `message` (for callers that wrap it); false
    // for an empty name or one longer than 255 bytes.
    static bool WriteRPCMessage(BitStream& message, const char* name, const BitStream* parameters, bool includeTimestamp);
    // The same with a given time stamp (a relayed call keeps its sender's).
    static bool WriteStampedRPCMessage(BitStream& message, const char* name, const BitStream* parameters, std::uint64_t timestamp);
    // Runs the procedure of an ID_RPC packet (optionally after a time stamp);
    // the error text, empty on success.
    std::string HandleRPCPacket(const std::uint8_t* data, std::uint32_t length, const SystemAddress& sender);

    void AttachPlugin(NetworkPeerPlugin* plugin);
    void DetachPlugin(NetworkPeerPlugin* plugin);

    // For plugins: the kit's own messages and datagrams, and delivery.
    bool SendSystemMessage(const BitStream& message, const SystemAddress& target);
    bool SendRawDatagram(std::uint8_t type, const BitStream& body, const SystemAddress& target);
    void DeliverPacket(const SystemAddress& from, const PeerGUID& guid, std::vector<std::uint8_t> data);
    void DeliverPacket(const SystemAddress& from, const PeerGUID& guid, const std::uint8_t* data, std::size_t length);

private:
    struct Connection;

    void Service();
    void HandleEvent(_ENetEvent& event);
    void HandleConnect(_ENetPeer* transport);
    void HandleSystemMessage(Connection& connection, BitStream& message);
    void HandleDisconnect(_ENetPeer* transport, std::uint32_t word);
    void HandleRawDatagram(const SystemAddress& from, const std::uint8_t* data, std::size_t length);
    static int Intercept(_ENetHost* host, _ENetEvent* event);
    void Refuse(Connection& connection, std::uint32_t word);
    Connection* FindConnection(const SystemAddress& address) const;
    bool SendOn(Connection& connection, const std::uint8_t* data, std::size_t length, PacketReliability reliability,
                int orderingChannel);
    void FlushFor(PacketPriority priority);
    Packet* PopPacket(bool runRPCs);
    static void ToLocalTime(std::vector<std::uint8_t>& data, std::int64_t clockOffsetMS);
    std::unique_ptr<Packet> NewPacket();
    void ReleaseAll();

    _ENetHost* m_Host = nullptr;
    SystemAddress m_Bound;
    PeerGUID m_GUID;
    unsigned m_MaxIncoming = 0;
    std::string m_IncomingPassword;
    bool m_OccasionalPing = false;
    std::int64_t m_LocalClockOffsetMS = 0;
    std::vector<std::unique_ptr<Connection>> m_Connections;
    std::deque<std::unique_ptr<Packet>> m_Delivered;
    std::vector<std::unique_ptr<Packet>> m_FreePackets; // released packets, reused with their buffers
    // Hashes a call's name, held or seen where it lies in a packet.
    struct RPCNameHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };
    struct RPCEntry
    {
        const char* name = nullptr; // the name's one copy (RPCNames.h); null: none
        std::size_t length = 0;
        std::uint64_t head = 0; // its first 8 bytes as loaded from memory, zero past its end
        std::uint64_t headMask = 0; // the bits of head that are the name's
        RPCFunction function = nullptr;
    };
    // Found by the name's view in the packet; keyed by the name's one copy.
    std::unordered_map<std::string_view, RPCEntry, RPCNameHash> m_RPCs;
    // Finds a procedure by name and keeps it as the last call's.
    RPCEntry FindRPC(std::string_view name);
    RPCEntry m_LastRPC; // the procedure of the last call
    std::vector<NetworkPeerPlugin*> m_Plugins;
};
