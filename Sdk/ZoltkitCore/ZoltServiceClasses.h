#pragma once
// The service classes linked into the program, by class name: the service
// manager creates a service only when its class is registered here. Each
// module registers its classes from the SDK's start-up place; a later
// registration of a name replaces the earlier. Main thread.
#include "Sdk/ZoltkitCore/ZOLTService.h"

#include <memory>

class ZOLTServiceManager;

// Makes the service from what the manager holds (records, other services).
using ZoltServiceFactory = std::shared_ptr<ZOLTService> (*)(ZOLTServiceManager& manager);

void RegisterZoltServiceClass(const char* className, ZoltServiceFactory factory);
bool IsZoltServiceClassRegistered(const char* className);
// Null when the class is not registered.
std::shared_ptr<ZOLTService> CreateZoltService(const char* className, ZOLTServiceManager& manager);
void ClearZoltServiceClasses();

// This module's own classes ("ZOLTAnalyticsImpl", "ZOLTConfigurationFetcherImpl").
void RegisterZoltkitCoreServiceClasses();
