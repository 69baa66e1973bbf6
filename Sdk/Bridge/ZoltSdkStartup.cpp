#include "Sdk/Bridge/ZoltSdkStartup.h"

#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Sdk/Bridge/ZQUZoltRuvovAppController.h"
#include "Sdk/Bridge/ZoltBridgeInternalCalls.h"
#include "Sdk/AppShelf/ZOLTAppShelfServiceImpl.h"
#include "Sdk/AppsFlyer/ZOLTAppsFlyerImpl.h"
#include "Sdk/LocationsManager/ZOLTLocationsMgrImpl.h"
#include "Sdk/Bridge/ZoltMessageQueue.h"
#include "Sdk/RuntimeConfig/ZOLTRuntimeConfigImpl.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

void StartZoltSdk()
{
    CreateZoltkitCoreGlobals();
    RegisterRuntimeConfigServiceClasses();
    RegisterAppsFlyerServiceClasses();
    RegisterLocationsManagerServiceClasses();
    RegisterAppShelfServiceClasses();
    ResetZoltMessageQueue();
}

void StopZoltSdk()
{
    ResetZoltMessageQueue();
    DestroyZoltkitCoreGlobals();
}

void InstallZoltSdk()
{
    StartZoltSdk();
    AddInternalCallArea({&RegisterZoltBridgeInternalCalls, &CheckZoltBridgeInternalCalls});
    RegisterZoltAppControllerClass();
}
