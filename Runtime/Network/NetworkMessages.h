#pragma once
// The engine's own message IDs (the first byte of a packet, after the
// kit's), the protocol version and the services' default ports.
#include <cstdint>

enum NetworkMessageID : std::uint8_t
{
    kMsgStateUpdate = 127,
    kMsgStateInitial = 128,
    kMsgInitialization = 129,
    kMsgRemoveRPCs = 130,
    kMsgClientInit = 131,
    kMsgProxyClientInit = 132,
    kMsgRelayToServer = 133,
    kMsgRelayToClient = 134,
    kMsgRelayed = 135,
    kMsgProxyServerInit = 136,
    kMsgTesterNATResult = 108, // from the connection tester
    kMsgTesterRequest = 253,
    kMsgTesterCannotConnect = 254, // from the connection tester: it could not reach us
};

constexpr int kNetworkProtocolVersion = 1;
constexpr std::uint16_t kDefaultFacilitatorPort = 50005;
constexpr std::uint16_t kDefaultConnectionTesterPort = 10737;
constexpr std::uint16_t kDefaultProxyPort = 10746;

// Reserved remote procedures the manager registers.
inline constexpr const char* kRPCNetworkInstantiate = "__RPCNetworkInstantiate";
inline constexpr const char* kRPCReceiveViewIDBatch = "__RPCReceiveViewIDBatch";
inline constexpr const char* kRPCRequestViewIDBatch = "__RPCRequestViewIDBatch";
inline constexpr const char* kRPCNetworkDestroy = "__RPCNetworkDestroy";
