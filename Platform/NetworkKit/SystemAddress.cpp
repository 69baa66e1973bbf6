/*
 * Converts addresses to and from dotted text with inet_pton and inet_ntop, whose network byte
 * order lets binaryAddress be copied unswapped, and turns GUIDs into text.
 */
#include "Platform/NetworkKit/SystemAddress.h"

#include <arpa/inet.h>

SystemAddress::SystemAddress(const std::string& host, std::uint16_t p) : port(p) { SetBinaryAddress(host.c_str()); }

bool SystemAddress::SetBinaryAddress(const char* host)
{
    in_addr parsed{};
    // inet_pton takes dotted text only, so a host name such as localhost gives address 0 and
    // false.
    if (host == nullptr || inet_pton(AF_INET, host, &parsed) != 1)
    {
        binaryAddress = 0;
        return false;
    }
    binaryAddress = parsed.s_addr;
    return true;
}

std::string SystemAddress::ToString(bool withPort) const
{
    in_addr address{};
    address.s_addr = binaryAddress;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, text, sizeof(text));
    std::string result = text;
    if (withPort)
        result += ":" + std::to_string(port);
    return result;
}

std::string PeerGUID::ToString() const
{
    if (*this == UNASSIGNED_PEER_GUID)
        return "UNASSIGNED_PEER_GUID";
    return std::to_string(g);
}
