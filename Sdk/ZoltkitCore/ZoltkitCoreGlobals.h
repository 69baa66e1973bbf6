#pragma once
// The SDK core's process-wide objects, made and destroyed in one order: the
// clock's origin, the vendor clients, the task runner, the service classes, then (by set-up)
// the service manager with its delegates; destruction runs backwards and
// first stops the runner's threads' gates. The SDK's start-up place calls
// these; tests reset through them.
class AdNetworkClient;
class AnalyticsClient;
class AttributionClient;
class ZoltTaskRunner;
struct ZoltClassRegistry;
struct ZoltClockOrigin;
struct ZoltServiceManagerClassState;

void CreateZoltkitCoreGlobals();
void DestroyZoltkitCoreGlobals();
bool ZoltkitCoreGlobalsExist();

// Valid between Create and Destroy.
ZoltTaskRunner& GetZoltTaskRunner();
AnalyticsClient& GetZoltAnalyticsClient();
AttributionClient& GetZoltAttributionClient();
ZoltClassRegistry& GetZoltClassRegistry();
ZoltServiceManagerClassState& GetZoltServiceManagerClassState();
// Taken by Create, forgotten by Destroy (ZoltClock.h).
const ZoltClockOrigin& GetZoltClockOrigin();
// Null outside Create and Destroy.
ZoltServiceManagerClassState* FindZoltServiceManagerClassState();
// The client of one of the ad networks kAdNetworkNames lists.
AdNetworkClient& GetZoltAdNetworkClient(const char* network);
