#pragma once
// What the service manager's two platform facades share: the root manager
// they answer every service and shared property from, and a resume event
// of their own that handlers may join but that is never raised. Each
// facade adds its platform's set-up, language, app id and life-cycle calls.
#include "Sdk/Scripts/IZoltServiceManager.h"

namespace Brenvik::Plugins::ZOLT
{
class ZoltServiceMgrFacade : public System::Object, public IZoltServiceManager
{
public:
    static constexpr const char* ZOLT_IPHONE_STORE = "apple";

    explicit ZoltServiceMgrFacade(Ref<System::Object> rootZoltServiceMgr)
        : _rootZoltServiceMgr(std::move(rootZoltServiceMgr))
    {
    }

    void add_onResumeEvent(Ref<ResumeHandler> handler) override { onResumeEvent += handler; }
    void remove_onResumeEvent(Ref<ResumeHandler> handler) override { onResumeEvent -= handler; }
    InterfaceRef<IZoltAppShelf> GetAppShelf() override { return Root()->GetAppShelf(); }
    InterfaceRef<IZoltAppLifeCycleManager> GetAppLifecycleManager() override { return Root()->GetAppLifecycleManager(); }
    InterfaceRef<IZoltLocationManagerService> GetLocationManagerService() override
    {
        return Root()->GetLocationManagerService();
    }
    InterfaceRef<IZoltGameLevelData> GetGameLevelDataService() override { return Root()->GetGameLevelDataService(); }
    InterfaceRef<IZoltRewardedAds> GetRewardedAdsService() override { return Root()->GetRewardedAdsService(); }
    InterfaceRef<IZoltSplash> GetSplashService() override { return Root()->GetSplashService(); }
    InterfaceRef<IZoltYouTube> GetYouTubeService() override { return Root()->GetYouTubeService(); }
    InterfaceRef<IZoltAppsFlyer> GetAppsFlyerService() override { return Root()->GetAppsFlyerService(); }
    InterfaceRef<IZoltBanners> GetBannersService() override { return Root()->GetBannersService(); }
    InterfaceRef<IZoltServiceManager> GetImplementation() override
    {
        return InterfaceRef<IZoltServiceManager>(Ref<System::Object>(this));
    }
    Ref<System::String> GetStore() override { return System::String::New(ZOLT_IPHONE_STORE); }
    Ref<System::String> ConfigJson() override { return Root()->ConfigJson(); }
    void AppIsReady() override {}
    bool OnBackPressed() override { return false; }
    bool NativeZoltStarted() override { return Root()->NativeZoltStarted(); }

    virtual AppLifeCycleResumeState OnResume() = 0;
    virtual void OnPaused() = 0;

    Ref<System::Object> _rootZoltServiceMgr;
    DivivUvozev::ScriptEvent<ResumeHandler> onResumeEvent;

protected:
    InterfaceRef<IZoltServiceManager> Root() const { return InterfaceRef<IZoltServiceManager>(_rootZoltServiceMgr); }
};
} // namespace Brenvik::Plugins::ZOLT
