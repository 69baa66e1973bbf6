// The manager's reactions around address translation: pongs of the
// internal connect, punch-through results, and both sides of the proxy.
#include "Runtime/Network/NetworkManager.h"

#include "Platform/NetworkKit/MessageIdentifiers.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Lifecycle/GameObjectLookups.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Network/NetworkLogging.h"
#include "Runtime/Network/RelayHeader.h"

namespace
{
// The 64-bit GUID after the message ID; false for a short packet.
bool ReadPacketGUID(const Packet& packet, PeerGUID& guid)
{
    BitStream stream(packet.data.data(), packet.length());
    stream.IgnoreBits(8);
    // The ID takes one byte and the GUID eight, so a packet of fewer than 9 bytes fails here and
    // the callers must not use guid.
    return stream.Read(guid.g);
}

// Returns void so that a handler can log the drop and leave in a single return statement.
void DropShortNatPacket(const char* what, const SystemAddress& sender)
{
    ErrorString(Format("Dropped a short %s packet from %s", what, sender.ToString().c_str()));
}
} // namespace

// A pong matters only while an internal connect is pending; at other times it is just logged. The
// address the pong came from becomes the connect target.
void NetworkManager::HandlePong()
{
    const SystemAddress sender = m_Packet->systemAddress;
    LogString(Format("Received pong from %s", sender.ToString().c_str()));
    if (!m_DoingInternalConnect)
        return;
    // Cleared before connecting, so the first pong wins and later ones from other addresses do not
    // start another connect.
    m_DoingInternalConnect = false;
    Connect(sender.ToString(false), sender.port, m_ServerPassword);
}

// The packet comes from the facilitator, so the target's identity has to be read from the payload,
// while the sender address names the facilitator. A short packet returns before FailedToConnect.
void NetworkManager::HandleNatTargetNotConnected()
{
    PeerGUID target;
    if (!ReadPacketGUID(*m_Packet, target))
        return DropShortNatPacket("punch-through", m_Packet->systemAddress);
    ErrorString(Format("NAT target %s not connected to NAT facilitator %s\n", target.ToString().c_str(),
                       m_Packet->systemAddress.ToString().c_str()));
    FailedToConnect(ID_NAT_TARGET_NOT_CONNECTED);
}

void NetworkManager::HandleNatConnectionLost()
{
    PeerGUID target;
    if (!ReadPacketGUID(*m_Packet, target))
        return DropShortNatPacket("punch-through", m_Packet->systemAddress);
    ErrorString(Format("Connection to target %s lost\n", target.ToString().c_str()));
    FailedToConnect(ID_NAT_CONNECTION_TO_TARGET_LOST);
}

void NetworkManager::HandleNatPunchthroughFailed()
{
    BitStream stream(m_Packet->data.data(), m_Packet->length());
    stream.IgnoreBits(8);
    // Stays false if the payload is empty, so such a packet counts as the receiving side and does
    // not reach FailedToConnect.
    bool initiator = false;
    stream.Read(initiator);
    if (initiator)
    {
        ErrorString(Format("Initiating NAT punchthrough attempt to target %s failed\n", m_Packet->guid.ToString().c_str()));
        FailedToConnect(ID_NAT_PUNCHTHROUGH_FAILED);
    }
    else
        ErrorString(Format("Receiving NAT punchthrough attempt from target %s failed\n", m_Packet->guid.ToString().c_str()));
}

// Both ends of a punch-through get this event, but only the initiator goes on to connect. The
// accepting end logs it and leaves the connecting to the other.
void NetworkManager::HandleNatPunchthroughSucceeded()
{
    const SystemAddress sender = m_Packet->systemAddress;
    // The length test guards the index: a packet holding only the ID counts as accepted rather
    // than initiated.
    const bool initiator = m_Packet->length() >= 2 && m_Packet->data[1] != 0;
    if (!initiator)
    {
        NetworkInfo(nullptr, Format("Successfully accepted NAT punchthrough connection from %s\n", sender.ToString().c_str()));
        return;
    }
    NetworkInfo(nullptr, Format("Successfully performed NAT punchthrough to %s\n", sender.ToString().c_str()));
    // The punched address replaces the earlier server address, because ProcessPacket and
    // HandleStateUpdate compare senders with it when no proxy is used.
    m_ServerAddress = sender;
    if (!ConnectPeer(sender, m_ServerPassword))
        ErrorString("Failed to connect. This is caused by an incorrect parameters, internal error or too many existing connections.");
}

// Sent by a server once the proxy has accepted its connection; the proxy's answer arrives in
// HandleProxyServerInit.
void NetworkManager::SendProxyServerInit()
{
    m_BitStream.Reset();
    m_BitStream.Write(std::uint8_t(kMsgProxyServerInit));
    m_BitStream.Write(std::int32_t(1));
    if (!m_Peer->Send(m_BitStream, HIGH_PRIORITY, RELIABLE_ORDERED, 0, m_ProxyAddress, false))
        ErrorString("Failed to send server init to proxy server.");
    else
        NetworkInfo(nullptr, Format("Sending init req. to proxy server at %s", m_ProxyAddress.ToString().c_str()));
}

bool NetworkManager::SendProxyClientInit()
{
    m_BitStream.Reset();
    m_BitStream.Write(std::uint8_t(kMsgProxyClientInit));
    m_BitStream.Write(std::int32_t(1));
    // The connection leads to the proxy, so the message itself must name the server that the
    // client wants to reach.
    WriteRawAddress(m_BitStream, m_ServerAddress);
    // The flag tells the reader whether a length and bytes follow. A password of three characters
    // gives true, 3 and three bytes; an empty one gives false alone.
    m_BitStream.Write(!m_ServerPassword.empty());
    if (!m_ServerPassword.empty())
    {
        m_BitStream.Write(std::int32_t(m_ServerPassword.size()));
        m_BitStream.WriteBytes(m_ServerPassword.data(), m_ServerPassword.size());
    }
    m_BitStream.Write(m_NatClientAttached);
    m_BitStream.Write(std::int32_t(1));
    return m_Peer->Send(m_BitStream, HIGH_PRIORITY, RELIABLE_ORDERED, 0, m_ProxyAddress, false);
}

// Both outcomes send kOnServerInitialized, so receivers must look at the value: -1 when no port
// was available, -2 when the relay is running.
void NetworkManager::HandleProxyServerInit()
{
    BitStream stream(m_Packet->data.data(), m_Packet->length());
    stream.IgnoreBits(8);
    std::int32_t version = 0;
    std::uint16_t port = 0;
    if (!stream.Read(version) || !stream.Read(port))
        return DropShortNatPacket("proxy reply", m_Packet->systemAddress);
    NetworkLog(nullptr, Format("Proxy version %d", version));
    if (port == 0)
    {
        NetworkLog(nullptr, "Failed to initialize relay service from proxy server. No available ports reported.");
        SendMessageToEveryone(kOnServerInitialized, MessageData::Int(-1));
        return;
    }
    // Stored before the message goes out, so a receiver already finds the relay port set.
    m_RelayPort = port;
    NetworkLog(nullptr, Format("Successfully initialized relay service from proxy server. Using port %u.", unsigned(port)));
    SendMessageToEveryone(kOnServerInitialized, MessageData::Int(-2));
}

// Unwraps a message that the proxy passes on for a client. The packet's own address is the
// proxy's, so everything below identifies the client by the address in the header.
void NetworkManager::HandleRelayedMessage()
{
    const Packet& packet = *m_Packet;
    BitStream header(packet.data.data(), packet.length());
    header.IgnoreBits(8);
    SystemAddress client;
    // The ID, address and port take 1 + 4 + 2 = 7 bytes. A packet of exactly 7 has no inner
    // message and is dropped, which keeps inner[0] within the data.
    constexpr std::uint32_t kInnerStart = 7; // [135][address 4][port 2]
    if (!ReadRawAddress(header, client) || packet.length() <= kInnerStart)
        return DropShortNatPacket("relayed", packet.systemAddress);
    const std::uint8_t* inner = packet.data.data() + kInnerStart;
    const std::uint32_t innerLength = packet.length() - kInnerStart;
    std::uint8_t innerID = inner[0];
    if (innerID == ID_TIMESTAMP)
    {
        // A timestamped message has its ID after one marker byte and eight time bytes, at index 9,
        // so it needs at least 10 bytes. Only innerID moves on; inner still points at the marker.
        if (innerLength < 10)
            return DropShortNatPacket("relayed", packet.systemAddress);
        innerID = inner[9];
    }
    switch (innerID)
    {
    case ID_RPC:
        if (std::string error = m_Peer->HandleRPCPacket(inner, innerLength, client); !error.empty())
            NetworkError(nullptr, Format("Error receiving proxy RPC: %s", error.c_str()));
        break;
    case ID_DISCONNECTION_NOTIFICATION:
        NetworkInfo(nullptr, Format("A proxied client has disconnected from this server. Player ID %d, IP %s", GetPlayerID(client),
                                    client.ToString().c_str()));
        RemovePlayer(client);
        break;
    case kMsgStateUpdate:
    case kMsgStateInitial:
        NetworkLog(nullptr, Format("State update from client %s, through proxy", client.ToString().c_str()));
        // Loaded from the first inner byte, timestamp included, because HandleStateUpdate reads
        // the ID and any timestamp itself.
        m_BitStream.SetData(inner, innerLength);
        HandleStateUpdate(client);
        break;
    case kMsgClientInit:
    {
        m_BitStream.SetData(inner, innerLength);
        // HandleClientInit does not reload the stream for a relayed client. The ID and the proxy
        // version must be consumed here so that the next value it reads is the protocol version.
        m_BitStream.IgnoreBits(8);
        std::int32_t proxyVersion = 0;
        if (!m_BitStream.Read(proxyVersion))
            return DropShortNatPacket("relayed client init", packet.systemAddress);
        NetworkLog(nullptr, Format("Proxy version %d", proxyVersion));
        HandleClientInit(client);
        break;
    }
    // Message kinds handled only for direct senders, such as kMsgRemoveRPCs, end here when they
    // come through the proxy.
    default:
        NetworkError(nullptr, Format("Unhandled relayed message %d from %s", int(innerID), client.ToString().c_str()));
        break;
    }
}
