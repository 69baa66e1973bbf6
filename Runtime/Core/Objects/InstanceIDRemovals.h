#pragma once
// How many objects have left the instance-ID table so far. A caller that
// keeps object pointers beside their instance IDs compares two readings: when
// they are equal, every ID still names the object it named before.
#include <cstdint>

std::uint64_t GetInstanceIDRemovalCount();
