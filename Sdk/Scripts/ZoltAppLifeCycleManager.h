#pragma once
// Brenvik.Plugins.ZOLT.ZoltAppLifeCycleManager: the public life-cycle facade.
// Every call waits for the native SDK: before the service manager has
// started it, calls do nothing and answer their defaults.
#include "Sdk/Scripts/IZoltAppLifeCycleManager.h"
#include "Sdk/Scripts/IZoltServiceManager.h"

namespace Brenvik::Plugins::ZOLT
{
class ZoltAppLifeCycleManager : public System::Object, public IZoltAppLifeCycleManager
{
public:
    // Raises for a null manager or an unsupported platform.
    explicit ZoltAppLifeCycleManager(Ref<System::Object> sm) : _sm(std::move(sm)) {}

    bool Setup() override { return true; }
    AppLifeCycleResumeState OnResume() override;
    void OnPaused() override;
    void SetConfigParams(int64_t sessionTime, int64_t restartTime) override;
    InterfaceRef<IZoltAppLifeCycleManager> GetImplementation() override;
    bool OnBackPressed() override;
    void AppIsReady() override;
    void OnStop() override;
    void OnStart() override;
    void OnDestroy() override;
    void DidFinishLaunchingWithOptions() override;
    void ApplicationDidEnterBackground() override;
    void ApplicationWillEnterForeground() override;
    void ApplicationDidFinishLaunching() override;
    void WillFinishLaunchingWithOptions() override;
    void ApplicationDidBecomeActive() override;
    void ApplicationWillResignActive() override;
    void zoltStartedEvent() override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltAppLifeCycleManager>& b);

    Ref<System::Object> _impl;
    Ref<System::Object> _sm;

private:
    void Construct();
    // The implementation once the native SDK has started, else empty.
    InterfaceRef<IZoltAppLifeCycleManager> Started();
    void WhenStarted(void (IZoltAppLifeCycleManager::*notice)());
};
} // namespace Brenvik::Plugins::ZOLT
