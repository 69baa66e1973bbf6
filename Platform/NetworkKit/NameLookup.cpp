/*
 * Asks the system resolver for IPv4 only and formats the first result. The call blocks its thread
 * while the resolver works.
 */
#include "Platform/NetworkKit/NameLookup.h"

#include <arpa/inet.h>
#include <netdb.h>

std::string LookupHostAddress(const char* hostName)
{
    if (hostName == nullptr || *hostName == 0)
        return {};
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(hostName, nullptr, &hints, &found) != 0 || found == nullptr)
        return {};
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr, text, sizeof(text));
    // The text must be formatted before this frees the address it comes from.
    freeaddrinfo(found);
    return text;
}
