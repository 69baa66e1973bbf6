#pragma once
// Resolves a host name to its first IPv4 address as dotted text; empty when
// the name has none.
#include <string>

std::string LookupHostAddress(const char* hostName);
