#pragma once
// One connected player (on a client: the server).
#include <cstdint>
#include <string>

#include "Platform/NetworkKit/SystemAddress.h"

struct NetworkPlayerRecord
{
    int playerID = -1;
    int scopeIndex = 0;
    SystemAddress address;
    std::uint32_t receiveGroupMask = 0xFFFFFFFFu; // groups accepted from this player
    std::uint32_t sendGroupMask = 0xFFFFFFFFu;    // groups whose RPCs go to this player
    bool disconnecting = false;                   // while "OnPlayerDisconnected" runs
    bool relayed = false;                         // reached through the proxy
    std::string guid;
};

// Only groups 0 to 31 have a bit; a larger group is disabled everywhere.
inline bool GroupInMask(std::uint32_t mask, int group)
{
    const int low = group & 0xFF;
    return low < 32 && (mask & (1u << low)) != 0;
}
