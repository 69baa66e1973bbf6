/*
 * Passes messages between clients and the servers they name, with m_ServerOfClient as the routing
 * table. A client enters the map with its init message, and from then on Relay wraps its messages
 * and sends them to that server. Messages from a server carry the client's address themselves and
 * need no lookup. The map is touched only by OnPacket and the Relay it calls, so it needs no lock.
 */
#include "Runtime/Network/Testing/LoopbackProxy.h"

#include "Platform/NetworkKit/MessageIdentifiers.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/RelayHeader.h"

LoopbackProxy::LoopbackProxy(std::uint16_t relayPort) : m_RelayPort(relayPort) { Start(); }

LoopbackProxy::~LoopbackProxy() { Stop(); }

void LoopbackProxy::Relay(const SystemAddress& client, const std::uint8_t* data, std::size_t length)
{
    // A sender that has named no server has no route, so its message is dropped.
    auto server = m_ServerOfClient.find(client);
    if (server == m_ServerOfClient.end())
        return;
    BitStream relayed;
    WriteRelayHeader(relayed, kMsgRelayed, client);
    relayed.WriteBytes(data, length);
    Peer().Send(relayed, HIGH_PRIORITY, RELIABLE_ORDERED, 0, server->second, false);
}

void LoopbackProxy::OnPacket(const Packet& packet)
{
    const std::uint8_t id = packet.data[0];
    BitStream in(packet.data.data(), packet.length());
    in.IgnoreBits(8);
    switch (id)
    {
    case ID_NEW_INCOMING_CONNECTION:
        return;
    case kMsgProxyServerInit:
    {
        BitStream reply;
        reply.Write(std::uint8_t(kMsgProxyServerInit));
        reply.Write(std::int32_t(kProxyVersion));
        reply.Write(m_RelayPort);
        Peer().Send(reply, HIGH_PRIORITY, RELIABLE_ORDERED, 0, packet.systemAddress, false);
        return;
    }
    case kMsgProxyClientInit:
    {
        // Read only to reach the address behind it; its value is not checked.
        std::int32_t one = 0;
        SystemAddress server;
        if (!in.Read(one) || !ReadRawAddress(in, server))
            return;
        // Must come before Relay, which finds the server through this entry.
        m_ServerOfClient[packet.systemAddress] = server;
        BitStream init;
        init.Write(std::uint8_t(kMsgClientInit));
        init.Write(std::int32_t(kProxyVersion));
        init.Write(std::int32_t(kNetworkProtocolVersion));
        Relay(packet.systemAddress, init.GetData(), init.GetNumberOfBytesUsed());
        return;
    }
    case kMsgRelayToClient:
    {
        SystemAddress client;
        // The header is 1 ID byte and 6 address bytes, so a packet needs at least 8: one of 10
        // bytes passes on 3.
        if (!ReadRawAddress(in, client) || packet.length() <= 7)
            return;
        Peer().Send(packet.data.data() + 7, packet.length() - 7, HIGH_PRIORITY, RELIABLE_ORDERED, 0, client, false);
        return;
    }
    case ID_DISCONNECTION_NOTIFICATION:
    case ID_CONNECTION_LOST:
    {
        // A lost connection is also reported to the server as a plain disconnection. The entry is
        // erased only afterwards, since Relay still needs it.
        const std::uint8_t notice = ID_DISCONNECTION_NOTIFICATION;
        Relay(packet.systemAddress, &notice, 1);
        m_ServerOfClient.erase(packet.systemAddress);
        return;
    }
    default:
        // A client's message: the 133 marker of its states is the proxy's.
        if (id == kMsgRelayToServer)
            Relay(packet.systemAddress, packet.data.data() + 1, packet.length() - 1);
        else
            Relay(packet.systemAddress, packet.data.data(), packet.length());
        return;
    }
}
