#include "Sdk/RuntimeConfig/ZoltRuntimeConfigGlobals.h"

#include "Runtime/Base/Assert.h"

#include <memory>

namespace
{
std::unique_ptr<ZoltRuntimeConfigGlobals> gRuntimeConfig;
}

void CreateZoltRuntimeConfigGlobals()
{
    RUVOV_ASSERT(!gRuntimeConfig);
    gRuntimeConfig = std::make_unique<ZoltRuntimeConfigGlobals>();
}

void DestroyZoltRuntimeConfigGlobals() { gRuntimeConfig.reset(); }

ZoltRuntimeConfigGlobals& GetZoltRuntimeConfigGlobals()
{
    RUVOV_ASSERT(gRuntimeConfig);
    return *gRuntimeConfig;
}
