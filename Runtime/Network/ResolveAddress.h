#pragma once
// Fills an unset address (binary address 0) from the kit's name lookup of
// the host name, keeping its port; logs `errorText` when the lookup fails.
// True when the address is set afterwards.
#include <string>

#include "Platform/NetworkKit/SystemAddress.h"

bool ResolveAddress(SystemAddress& address, const std::string& hostName, const char* errorText);
