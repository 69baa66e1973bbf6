/*
 * Declares the single access point through which a caller sets up the SDK, fetches its services,
 * passes on the back action and listens for resumes. Each service comes back as an InterfaceRef to
 * an abstract interface, so callers depend on no platform class. The splash, video and banner
 * getters have no implementing class behind them, so a caller must be ready for an empty reference
 * there.
 */
#pragma once
// Brenvik.Plugins.ZOLT.IZoltServiceManager: the SDK's service manager as its
// facades and the game see it. ZOLTMgr implements it and so do its two
// platform facades, which answer every service from the root manager.
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Events/RuvovAction.h"
#include "Sdk/Scripts/AppLifeCycleResumeState.h"
#include "Sdk/Scripts/IZoltAppLifeCycleManager.h"
#include "Sdk/Scripts/IZoltAppShelf.h"
#include "Sdk/Scripts/IZoltAppsFlyer.h"
#include "Sdk/Scripts/IZoltBanners.h"
#include "Sdk/Scripts/IZoltGameLevelData.h"
#include "Sdk/Scripts/IZoltLocationManagerService.h"
#include "Sdk/Scripts/IZoltRewardedAds.h"
#include "Sdk/Scripts/IZoltSplash.h"
#include "Sdk/Scripts/IZoltYouTube.h"
#include "Sdk/Scripts/ZoltInterface.h"

namespace Brenvik::Plugins::ZOLT
{
using ResumeHandler = DivivUvozev::Events::RuvovActionOf<AppLifeCycleResumeState>;

// It does not derive from IZoltService, so a manager gets no zoltStartedEvent through this
// interface.
class IZoltServiceManager
{
public:
    virtual ~IZoltServiceManager() = default;

    // The handler receives the AppLifeCycleResumeState, the same kind of value that the life-cycle
    // service's OnResume returns.
    virtual void add_onResumeEvent(Ref<ResumeHandler> handler) = 0;
    virtual void remove_onResumeEvent(Ref<ResumeHandler> handler) = 0;
    virtual bool Setup(Ref<System::String> configJson, Ref<System::String> language) = 0;
    virtual InterfaceRef<IZoltAppShelf> GetAppShelf() = 0;
    virtual InterfaceRef<IZoltAppLifeCycleManager> GetAppLifecycleManager() = 0;
    virtual InterfaceRef<IZoltLocationManagerService> GetLocationManagerService() = 0;
    virtual InterfaceRef<IZoltGameLevelData> GetGameLevelDataService() = 0;
    virtual InterfaceRef<IZoltRewardedAds> GetRewardedAdsService() = 0;
    virtual InterfaceRef<IZoltSplash> GetSplashService() = 0;
    virtual InterfaceRef<IZoltYouTube> GetYouTubeService() = 0;
    virtual InterfaceRef<IZoltAppsFlyer> GetAppsFlyerService() = 0;
    virtual InterfaceRef<IZoltBanners> GetBannersService() = 0;
    virtual InterfaceRef<IZoltServiceManager> GetImplementation() = 0;
    virtual Ref<System::String> GetStore() = 0;
    virtual Ref<System::String> GetAppID() = 0;
    virtual Ref<System::String> ConfigJson() = 0;
    virtual void SetLanguage(Ref<System::String> language) = 0;
    virtual void AppIsReady() = 0;
    virtual bool OnBackPressed() = 0;
    virtual bool NativeZoltStarted() = 0;
};
} // namespace Brenvik::Plugins::ZOLT
