#pragma once
// Addresses inside engine messages: the 4 address bytes as held (network
// order) with every bit inverted, written without reversal, then the port
// as a typed 16-bit value. The relay headers are [134] or [135] followed by
// one such address.
#include <cstdint>

#include "Platform/NetworkKit/BitStream.h"
#include "Platform/NetworkKit/SystemAddress.h"

void WriteRawAddress(BitStream& stream, const SystemAddress& address);
// False, changing nothing, when the stream ends first.
bool ReadRawAddress(BitStream& stream, SystemAddress& address);
void WriteRelayHeader(BitStream& stream, std::uint8_t messageID, const SystemAddress& address);
