/*
 * Looks a host name up only while the address is unset and reports a failure through the log.
 */
#include "Runtime/Network/ResolveAddress.h"

#include "Platform/NetworkKit/NameLookup.h"
#include "Runtime/Base/Log.h"

bool ResolveAddress(SystemAddress& address, const std::string& hostName, const char* errorText)
{
    if (address.binaryAddress != 0)
        return true;
    const std::string found = LookupHostAddress(hostName.c_str());
    if (found.empty() || !address.SetBinaryAddress(found.c_str()))
    {
        // Zero keeps the address unset, so a later call looks it up again.
        address.binaryAddress = 0;
        ErrorString(errorText);
        return false;
    }
    return true;
}
