/*
 * Holds the one callback table, constant-initialised so that start-up code can fill it.
 */
#include "Platform/Application/PlatformCallbacks.h"

namespace
{
constinit PlatformCallbacks gPlatformCallbacks;
} // namespace

PlatformCallbacks& GetPlatformCallbacks() { return gPlatformCallbacks; }
