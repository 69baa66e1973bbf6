#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

#include "Runtime/Base/Assert.h"
#include "Sdk/Vendors/AnalyticsClient.h"
#include "Sdk/Vendors/AttributionClient.h"
#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"
#include "Sdk/ZoltkitCore/ZoltServiceClasses.h"
#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"

#include <memory>

namespace
{
struct CoreGlobals
{
    std::unique_ptr<AnalyticsClient> analyticsClient;
    std::unique_ptr<AttributionClient> attributionClient;
    std::unique_ptr<ZoltTaskRunner> runner;
};

CoreGlobals gCore;
} // namespace

void CreateZoltkitCoreGlobals()
{
    RUVOV_ASSERT(!gCore.runner);
    gCore.analyticsClient = std::make_unique<AnalyticsClient>();
    gCore.attributionClient = std::make_unique<AttributionClient>();
    gCore.runner = std::make_unique<ZoltTaskRunner>();
    RegisterZoltkitCoreServiceClasses();
}

void DestroyZoltkitCoreGlobals()
{
    if (!gCore.runner)
        return;
    // The gates open first, so no background task outlives what it uses.
    gCore.runner->Shutdown();
    ZOLTServiceManager::resetClassState();
    ClearZoltServiceClasses();
    gCore.runner.reset();
    gCore.attributionClient.reset();
    gCore.analyticsClient.reset();
}

bool ZoltkitCoreGlobalsExist() { return gCore.runner != nullptr; }

ZoltTaskRunner& GetZoltTaskRunner()
{
    RUVOV_ASSERT(gCore.runner);
    return *gCore.runner;
}

AnalyticsClient& GetZoltAnalyticsClient()
{
    RUVOV_ASSERT(gCore.analyticsClient);
    return *gCore.analyticsClient;
}

AttributionClient& GetZoltAttributionClient()
{
    RUVOV_ASSERT(gCore.attributionClient);
    return *gCore.attributionClient;
}
