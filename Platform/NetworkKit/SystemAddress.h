#pragma once
// A peer's address as the kit names it: IPv4 address (network byte order),
// port and the kit's index of the connection. All ones in address and port
// means unassigned. Equality ignores the index.
#include <cstdint>
#include <string>

struct SystemAddress
{
    std::uint32_t binaryAddress = 0xFFFFFFFFu;
    std::uint16_t port = 0xFFFFu;
    std::uint16_t systemIndex = 0xFFFFu;

    SystemAddress() = default;
    SystemAddress(std::uint32_t address, std::uint16_t p) : binaryAddress(address), port(p) {}
    // Dotted text; address 0 when it cannot be parsed.
    SystemAddress(const std::string& host, std::uint16_t p);

    // Dotted address, with ":" and the port when asked for.
    std::string ToString(bool withPort = true) const;
    // Sets the address from dotted text; false (address 0) when unparsable.
    bool SetBinaryAddress(const char* host);

    bool operator==(const SystemAddress& other) const { return binaryAddress == other.binaryAddress && port == other.port; }
    bool operator!=(const SystemAddress& other) const { return !(*this == other); }
    bool operator<(const SystemAddress& other) const
    {
        return binaryAddress != other.binaryAddress ? binaryAddress < other.binaryAddress : port < other.port;
    }
};

inline const SystemAddress UNASSIGNED_SYSTEM_ADDRESS{};

// Names a peer whatever its address; chosen at random when a peer starts.
struct PeerGUID
{
    std::uint64_t g = 0xFFFFFFFFFFFFFFFFull;
    std::uint16_t systemIndex = 0xFFFFu;

    // Decimal digits of g; "UNASSIGNED_PEER_GUID" when unassigned.
    std::string ToString() const;
    bool operator==(const PeerGUID& other) const { return g == other.g; }
    bool operator!=(const PeerGUID& other) const { return g != other.g; }
};

inline const PeerGUID UNASSIGNED_PEER_GUID{};
