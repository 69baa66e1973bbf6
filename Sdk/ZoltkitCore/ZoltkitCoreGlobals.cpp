/*
 * Holds the SDK core's shared objects in one static struct and hands them out by reference. The
 * runner doubles as the sign that the core exists: Create sets it, Destroy resets it, and several
 * accessors assert on it. Callers must therefore create first and drop their references before
 * destroying.
 */
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

#include "Runtime/Base/Assert.h"
#include "Sdk/Vendors/AdNetworkClient.h"
#include "Sdk/Vendors/AnalyticsClient.h"
#include "Sdk/Vendors/AttributionClient.h"
#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"
#include "Sdk/ZoltkitCore/ZoltClock.h"
#include "Sdk/ZoltkitCore/ZoltServiceClasses.h"
#include "Sdk/ZoltkitCore/ZoltServiceManagerClassState.h"
#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"

#include <cstring>
#include <memory>
#include <vector>

namespace
{
struct CoreGlobals
{
    ZoltClockOrigin clock;
    std::unique_ptr<AnalyticsClient> analyticsClient;
    std::unique_ptr<AttributionClient> attributionClient;
    std::vector<std::shared_ptr<AdNetworkClient>> adNetworkClients;
    // Null before Create and after Destroy.
    std::unique_ptr<ZoltTaskRunner> runner;
    ZoltClassRegistry classes;
    ZoltServiceManagerClassState serviceManager;
};

CoreGlobals gCore;
} // namespace

void CreateZoltkitCoreGlobals()
{
    // A second Create without a Destroy between would append every ad network client again.
    RUVOV_ASSERT(!gCore.runner);
    TakeZoltClockOrigin(gCore.clock);
    gCore.analyticsClient = std::make_unique<AnalyticsClient>();
    gCore.attributionClient = std::make_unique<AttributionClient>();
    for (const char* network : kAdNetworkNames)
        gCore.adNetworkClients.push_back(std::make_shared<AdNetworkClient>(network));
    gCore.runner = std::make_unique<ZoltTaskRunner>();
    // Comes after the runner is made, since GetZoltClassRegistry asserts that one exists.
    RegisterZoltkitCoreServiceClasses();
}

void DestroyZoltkitCoreGlobals()
{
    // Destroying twice, or without a Create, does nothing.
    if (!gCore.runner)
        return;
    // The gates open first, so no background task outlives what it uses.
    gCore.runner->Shutdown();
    // Class state and registry go while the runner still exists, because their accessors assert on
    // it.
    ZOLTServiceManager::resetClassState();
    ClearZoltServiceClasses();
    gCore.runner.reset();
    // Drops this vector's share; a client whose shared_ptr is held elsewhere lives on.
    gCore.adNetworkClients.clear();
    gCore.attributionClient.reset();
    gCore.analyticsClient.reset();
    ForgetZoltClockOrigin(gCore.clock);
}

const ZoltClockOrigin& GetZoltClockOrigin() { return gCore.clock; }

bool ZoltkitCoreGlobalsExist() { return gCore.runner != nullptr; }

ZoltTaskRunner& GetZoltTaskRunner()
{
    RUVOV_ASSERT(gCore.runner);
    return *gCore.runner;
}

ZoltClassRegistry& GetZoltClassRegistry()
{
    RUVOV_ASSERT(gCore.runner);
    return gCore.classes;
}

ZoltServiceManagerClassState& GetZoltServiceManagerClassState()
{
    RUVOV_ASSERT(gCore.runner);
    return gCore.serviceManager;
}

// The variant for callers that may run outside the core's lifetime: it answers null where
// GetZoltServiceManagerClassState asserts.
ZoltServiceManagerClassState* FindZoltServiceManagerClassState() { return gCore.runner ? &gCore.serviceManager : nullptr; }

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

AdNetworkClient& GetZoltAdNetworkClient(const char* network)
{
    // A linear search by name; a name outside kAdNetworkNames reaches the assert below.
    for (const std::shared_ptr<AdNetworkClient>& client : gCore.adNetworkClients)
        if (client->Network() == network)
            return *client;
    RUVOV_ASSERT(false && "unknown ad network");
    return *gCore.adNetworkClients.front();
}
