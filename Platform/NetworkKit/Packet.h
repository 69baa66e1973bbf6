#pragma once
// One message the peer delivers: its bytes and who sent it.
#include <cstdint>
#include <vector>

#include "Platform/NetworkKit/SystemAddress.h"

struct Packet
{
    SystemAddress systemAddress;
    PeerGUID guid;
    std::vector<std::uint8_t> data;

    std::uint32_t length() const { return std::uint32_t(data.size()); }
    std::uint32_t bitSize() const { return std::uint32_t(data.size() * 8); }
};
