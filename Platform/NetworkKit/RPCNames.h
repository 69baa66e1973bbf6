#pragma once
// One copy of each procedure name for the life of the process: a name always
// has the same address, and no other text ever lies there, so callers can
// tell names apart by their address.
#include <string_view>

// The name's copy, made on its first use. Any thread.
const char* InternRPCName(std::string_view name);
// Whether `name` is such a copy (not merely equal text). Any thread.
bool IsInternedRPCName(const char* name);
