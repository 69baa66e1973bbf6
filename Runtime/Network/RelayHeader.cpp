/*
 * Writes and reads an address with the same inversion both ways, so a written one reads back
 * unchanged.
 */
#include "Runtime/Network/RelayHeader.h"

void WriteRawAddress(BitStream& stream, const SystemAddress& address)
{
    const std::uint32_t inverted = ~address.binaryAddress;
    stream.WriteBytes(&inverted, 4);
    stream.Write(address.port);
}

bool ReadRawAddress(BitStream& stream, SystemAddress& address)
{
    // 48 bits are 4 address bytes and 2 port bytes; checking them together means neither read
    // below can run short.
    if (stream.GetNumberOfUnreadBits() < 48)
        return false;
    std::uint32_t inverted = 0;
    std::uint16_t port = 0;
    stream.ReadBytes(&inverted, 4);
    stream.Read(port);
    address = SystemAddress(~inverted, port);
    return true;
}

void WriteRelayHeader(BitStream& stream, std::uint8_t messageID, const SystemAddress& address)
{
    stream.Write(messageID);
    WriteRawAddress(stream, address);
}
