/*
 * Holds the one set of shared values in a slot; creating it twice without destroying it in between
 * trips the assertion.
 */
#include "Sdk/RuntimeConfig/ZoltRuntimeConfigGlobals.h"

#include "Runtime/Base/ManagerSlot.h"

namespace
{
ManagerSlot<ZoltRuntimeConfigGlobals> gRuntimeConfig;
}

void CreateZoltRuntimeConfigGlobals()
{
    RUVOV_ASSERT(!gRuntimeConfig.Exists());
    gRuntimeConfig.Create();
}

void DestroyZoltRuntimeConfigGlobals() { gRuntimeConfig.Destroy(); }

ZoltRuntimeConfigGlobals& GetZoltRuntimeConfigGlobals() { return gRuntimeConfig.Get(); }
