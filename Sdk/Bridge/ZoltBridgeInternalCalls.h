#pragma once
// The entry points as internal calls, registered by their bare names with
// their C signatures, which a script side checks when it resolves them.
#include <string>
#include <vector>

void RegisterZoltBridgeInternalCalls();
// Every entry resolved by name with its signature; one message per failure.
std::vector<std::string> CheckZoltBridgeInternalCalls();
