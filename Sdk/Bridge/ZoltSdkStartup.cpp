/*
 * Brings the SDK's global objects up, takes them down again, and hooks the SDK into the engine and
 * the shell. Installing runs the plain start first, then adds the internal calls and the
 * controller class; starting alone does neither. Start and stop come in pairs, since the message
 * queue asserts on creation that it does not exist yet.
 */
#include "Sdk/Bridge/ZoltSdkStartup.h"

#include "Classes/AppControllerRegistry.h"
#include "Runtime/ScriptBindings/Core/CoreBindings.h"
#include "Sdk/Bridge/ZQUZoltRuvovAppController.h"
#include "Sdk/Bridge/ZoltBridgeInternalCalls.h"
#include "Sdk/AdmobAdsProviders/AdmobInterstitialsAdsProviders.h"
#include "Sdk/AppShelf/ZOLTAppShelfServiceImpl.h"
#include "Sdk/ApplovinAdsProviders/ApplovinInterstitialsAdsProviders.h"
#include "Sdk/Chartboost/ZOLTChartboostImpl.h"
#include "Sdk/CustomEvents/CustomEventAdapter.h"
#include "Sdk/CustomEvents/CustomEventsGlobals.h"
#include "Sdk/IAdsAdsProviders/IAdsAdsProviders.h"
#include "Sdk/InMobiAdsProviders/InMobiInterstitialsAdsProviders.h"
#include "Sdk/Interstitials/ZOLTInterstitialImpl.h"
#include "Sdk/MillennialAdsProviders/MillennialInterstitialsAdsProviders.h"
#include "Sdk/StartAppAdsProviders/StartAppInterstitialsAdsProviders.h"
#include "Sdk/AppsFlyer/ZOLTAppsFlyerImpl.h"
#include "Sdk/LocationsManager/ZOLTLocationsMgrImpl.h"
#include "Sdk/Bridge/ZoltMessageQueue.h"
#include "Sdk/RewardedAds/ZoltRewardedAdsGlobals.h"
#include "Sdk/RuntimeConfig/ZOLTRuntimeConfigImpl.h"
#include "Sdk/RuntimeConfig/ZoltRuntimeConfigGlobals.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

void StartZoltSdk()
{
    // The global objects are made before the class registrations below; a new module should keep
    // to that order.
    CreateZoltkitCoreGlobals();
    CreateZoltRewardedAdsGlobals();
    CreateCustomEventsGlobals();
    CreateZoltRuntimeConfigGlobals();
    RegisterRuntimeConfigServiceClasses();
    RegisterAppsFlyerServiceClasses();
    RegisterLocationsManagerServiceClasses();
    RegisterAppShelfServiceClasses();
    RegisterInterstitialsServiceClasses();
    RegisterChartboostServiceClasses();
    RegisterRewardedAdsServiceClasses();
    // The ad networks' wrappers, each a library a game may leave out.
    RegisterAdmobAdsProvidersClasses();
    RegisterApplovinAdsProvidersClasses();
    RegisterInMobiAdsProvidersClasses();
    RegisterMillennialAdsProvidersClasses();
    RegisterStartAppAdsProvidersClasses();
    RegisterIAdsAdsProvidersClasses();
    // The mediation's custom events, a library a game may leave out.
    RegisterCustomEventsClasses();
    CreateZoltMessageQueue();
}

void StopZoltSdk()
{
    // The queue was made last and goes first. From here on QueueAppControllerMessage must not be
    // called, as it needs the queue to exist.
    DestroyZoltMessageQueue();
    // The services go with the core's manager, before the values they use.
    DestroyZoltkitCoreGlobals();
    DestroyZoltRuntimeConfigGlobals();
    DestroyCustomEventsGlobals();
    DestroyZoltRewardedAdsGlobals();
}

void InstallZoltSdk()
{
    StartZoltSdk();
    // Hands over a pair of functions, not the calls themselves: one registers the list, the other
    // checks it.
    AddInternalCallArea({&RegisterZoltBridgeInternalCalls, &CheckZoltBridgeInternalCalls});
    AppControllerClassName = RegisterZoltAppControllerClass();
}
