/*
 * Collects the IPv4 addresses of interfaces that are up, as text in fixed-width slots of the
 * caller's buffer. GetIPs takes the list from the injected source or from the system, filters it
 * entry by entry, and gives it back through the release that matches its origin. A list that
 * cannot be read gives 0, the same result as a device with no usable address.
 */
#include "Runtime/Network/InterfaceAddresses.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>

#include <cstring>

namespace
{
// The source's list, else the system's.
int GetInterfaceList(const InterfaceListSource& source, ifaddrs** list)
{
    return source.get ? source.get(list) : getifaddrs(list);
}

void ReleaseInterfaceList(const InterfaceListSource& source, ifaddrs* list)
{
    if (source.get)
        source.release(list);
    else
        freeifaddrs(list);
}
} // namespace

int GetIPs(const InterfaceListSource& source, char buffer[kMaxInterfaceAddresses][kInterfaceAddressLength])
{
    ifaddrs* list = nullptr;
    if (GetInterfaceList(source, &list) != 0)
    {
        LogErrorPrintf("Error getting interface addresses\n");
        return 0;
    }
    int count = 0;
    for (ifaddrs* entry = list; entry != nullptr && count < kMaxInterfaceAddresses; entry = entry->ifa_next)
    {
        if ((entry->ifa_flags & IFF_UP) == 0 || entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        const in_addr& address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr;
        if (inet_ntop(AF_INET, &address, buffer[count], kInterfaceAddressLength) == nullptr)
        {
            LogString(Format("%s: inet_ntop failed!\n", entry->ifa_name != nullptr ? entry->ifa_name : ""));
            continue;
        }
        // The slot is already written here. Leaving count alone lets the next entry overwrite it,
        // so only the first count slots are results.
        if (std::strcmp(buffer[count], "127.0.0.1") == 0)
            continue;
        ++count;
    }
    ReleaseInterfaceList(source, list);
    return count;
}
