#pragma once
// Test support: a relay proxy on 127.0.0.1. A server registers with
// [136][int 1] and gets [136][int version][port]; a client's [132 ...]
// names its server, after which the client's messages reach the server as
// [135][client address][message] and the server's [134][client
// address][message] reach the client as the bare message.
#include <map>
#include <mutex>

#include "Runtime/Network/Testing/LoopbackService.h"

class LoopbackProxy : public LoopbackService
{
public:
    static constexpr int kProxyVersion = 2;

    // `relayPort` is what a registering server is given (0: none free).
    explicit LoopbackProxy(std::uint16_t relayPort = 30000);
    ~LoopbackProxy() override;

private:
    void OnPacket(const Packet& packet) override;
    void Relay(const SystemAddress& client, const std::uint8_t* data, std::size_t length);

    std::uint16_t m_RelayPort;
    std::map<SystemAddress, SystemAddress> m_ServerOfClient;
};
