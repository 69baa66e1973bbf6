#pragma once
// The service classes linked into the program, by class name: the service
// manager creates a service only when its class is registered here. Each
// module registers its classes from the SDK's start-up place; a later
// registration of a name replaces the earlier. Main thread.
#include "Sdk/ZoltkitCore/ZOLTService.h"

#include <map>
#include <memory>
#include <string>

class ZOLTServiceManager;

// Makes the service from what the manager holds (records, other services).
using ZoltServiceFactory = std::shared_ptr<ZOLTService> (*)(ZOLTServiceManager& manager);

void RegisterZoltServiceClass(const char* className, ZoltServiceFactory factory);
bool IsZoltServiceClassRegistered(const char* className);
// Null when the class is not registered.
std::shared_ptr<ZOLTService> CreateZoltService(const char* className, ZOLTServiceManager& manager);
// Classes made with no arguments by class name (the ad networks' wrappers,
// each a library a game may leave out). Null when not registered.
using ZoltClassFactory = std::shared_ptr<ZOLTService> (*)();
void RegisterZoltClass(const char* className, ZoltClassFactory factory);

// Both tables, kept by the SDK core's globals (ZoltkitCoreGlobals.h).
struct ZoltClassRegistry
{
    std::map<std::string, ZoltServiceFactory> services;
    std::map<std::string, ZoltClassFactory> plain;
};
std::shared_ptr<ZOLTService> CreateZoltObject(const char* className);
// Forgets both kinds of class.
void ClearZoltServiceClasses();

// This module's own classes ("ZOLTAnalyticsImpl", "ZOLTConfigurationFetcherImpl").
void RegisterZoltkitCoreServiceClasses();
