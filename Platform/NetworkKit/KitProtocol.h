#pragma once
// The kit's own wire: messages on the system channel (the handshake and the
// plugins' requests) and raw datagrams beside the connections, marked so
// that the transport's own datagrams are never taken for them.
#include <cstdint>

namespace KitProtocol
{
// Channels: 0-31 ordering channels, one for reliable unordered messages,
// one for the kit itself.
constexpr std::uint8_t kReliableChannel = 32;
constexpr std::uint8_t kSystemChannel = 33;
constexpr std::uint8_t kChannelCount = 34;

enum SystemMessage : std::uint8_t
{
    kHello = 1,        // [guid u64][kit time u64][password: u16 length, bytes]
    kWelcome = 2,      // [guid u64][kit time u64]
    kClockOffset = 3,  // [the sender's clock minus the receiver's, ms, i64]: the connecting side's round-trip estimate
    kNatOpen = 10,     // [target guid u64]
    kNatConnectAt = 11, // [raw address][port u16][guid u64][initiator bit]
    kNatFailure = 12,  // [kit message ID u8][guid u64]
    kNatTypeRequest = 20,
};

constexpr std::uint8_t kRawMark[4] = {0xE7, 0x4B, 0x49, 0x54};

enum RawDatagram : std::uint8_t
{
    kPing = 1,        // [kit time u64]
    kPong = 2,        // [kit time u64][guid u64]
    kPunch = 3,       // [guid u64]
    kPunchReply = 4,  // [guid u64]
};

// The disconnect word a closing peer sends: the kit message ID the other
// side reports. 0, a timed-out link, reports the connection as lost.
constexpr std::uint32_t kClosedWord = 19;
} // namespace KitProtocol
