#pragma once
// Brenvik.Plugins.ZOLT.RuvovEditorZoltAppLifeCycleManager: the life-cycle
// facade in the editor. It counts resumes from the real time spent paused
// (a restart from 3000 s, a new session from 360 s) and, once the game is
// ready and any enabled splash is done, sends "OnZOLTReady" to the start-up
// listener's game object.
#include "Sdk/Scripts/IZoltAppLifeCycleManager.h"

namespace Brenvik::Plugins::ZOLT
{
class RuvovEditorZoltAppLifeCycleManager : public System::Object, public IZoltAppLifeCycleManager
{
public:
    static constexpr float kNewSessionSeconds = 360;
    static constexpr float kRestartSeconds = 3000;

    // sm: the platform service manager.
    explicit RuvovEditorZoltAppLifeCycleManager(Ref<System::Object> sm) : _sm(std::move(sm)) {}

    bool Setup() override { return true; }
    AppLifeCycleResumeState OnResume() override;
    void OnPaused() override;
    void SetConfigParams(int64_t, int64_t) override {}
    InterfaceRef<IZoltAppLifeCycleManager> GetImplementation() override;
    bool OnBackPressed() override { return false; }
    void AppIsReady() override;
    void SplashIsDone();
    void OnStop() override {}
    void OnStart() override {}
    void OnDestroy() override {}
    void DidFinishLaunchingWithOptions() override {}
    void ApplicationDidEnterBackground() override {}
    void ApplicationWillEnterForeground() override {}
    void ApplicationDidFinishLaunching() override {}
    void WillFinishLaunchingWithOptions() override {}
    void ApplicationDidBecomeActive() override {}
    void ApplicationWillResignActive() override {}
    void zoltStartedEvent() override {}

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<RuvovEditorZoltAppLifeCycleManager>& b);

    float _pausedTime = 0;
    AppLifeCycleResumeState _nextState = AppLifeCycleResumeState::ALCRS_RESTART_APP;
    bool _appIsReady = false;
    bool _splashIsDone = false;
    Ref<System::Object> _sm;

private:
    void Construct();
    void CheckReadiness();
    bool IsSplashEnabled();
};
} // namespace Brenvik::Plugins::ZOLT
