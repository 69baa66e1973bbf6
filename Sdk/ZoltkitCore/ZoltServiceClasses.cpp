/*
 * Keeps two tables from class name to factory function: one for services built from the manager,
 * one for classes built without arguments. Registering fills a table; creating looks the name up
 * and calls the factory found there. Both tables live in the core's globals, so this code holds no
 * state of its own.
 */
#include "Sdk/ZoltkitCore/ZoltServiceClasses.h"

#include "Sdk/ZoltkitCore/ZOLTAnalyticsImpl.h"
#include "Sdk/ZoltkitCore/ZOLTAppLifeCycleMgr.h"
#include "Sdk/ZoltkitCore/ZOLTConfigurationFetcherImpl.h"
#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

#include <map>
#include <string>

namespace
{
std::map<std::string, ZoltServiceFactory>& ServiceClasses() { return GetZoltClassRegistry().services; }
std::map<std::string, ZoltClassFactory>& PlainClasses() { return GetZoltClassRegistry().plain; }

std::shared_ptr<ZOLTService> MakeAnalyticsImpl(ZOLTServiceManager& manager)
{
    // The analytics record must be present by now, since it is dereferenced here.
    const ZOLTAnalyticsParam& params = *manager.analyticsParam();
    return std::make_shared<ZOLTAnalyticsImpl>(params.key, params.enableFlurryCrashReports, GetZoltAnalyticsClient(),
                                               GetZoltTaskRunner(), manager.configurationFetcher());
}

std::shared_ptr<ZOLTService> MakeConfigurationFetcherImpl(ZOLTServiceManager& manager)
{
    auto fetcher = std::make_shared<ZOLTConfigurationFetcherImpl>(
        manager.language(), manager.store(), manager.sdkVersion(), manager.gameEngine(), manager.orientation(),
        manager.configurationFetcherParams()->config, GetZoltTaskRunner());
    // The fetcher is handed out only after this second step, which needs the manager's life-cycle
    // object to exist already.
    fetcher->initWithParams(*manager.appLifeCycleMgr());
    return fetcher;
}
} // namespace

void RegisterZoltServiceClass(const char* className, ZoltServiceFactory factory)
{
    ServiceClasses()[className] = factory;
}

bool IsZoltServiceClassRegistered(const char* className) { return ServiceClasses().count(className) != 0; }

std::shared_ptr<ZOLTService> CreateZoltService(const char* className, ZOLTServiceManager& manager)
{
    // Looked up with find because operator[] would insert a null factory, and the name would then
    // count as registered.
    auto found = ServiceClasses().find(className);
    return found == ServiceClasses().end() ? nullptr : found->second(manager);
}

void RegisterZoltClass(const char* className, ZoltClassFactory factory) { PlainClasses()[className] = factory; }

std::shared_ptr<ZOLTService> CreateZoltObject(const char* className)
{
    auto found = PlainClasses().find(className);
    return found == PlainClasses().end() ? nullptr : found->second();
}

// Afterwards both creators answer null until classes are registered again.
void ClearZoltServiceClasses()
{
    ServiceClasses().clear();
    PlainClasses().clear();
}

void RegisterZoltkitCoreServiceClasses()
{
    RegisterZoltServiceClass("ZOLTAnalyticsImpl", &MakeAnalyticsImpl);
    RegisterZoltServiceClass("ZOLTConfigurationFetcherImpl", &MakeConfigurationFetcherImpl);
}
