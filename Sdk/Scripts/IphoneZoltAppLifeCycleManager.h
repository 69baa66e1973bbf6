/*
 * Declares a stateless facade whose notices go to native entries, while setup, the back action and
 * the started event are answered here without a native call.
 */
#pragma once
// Brenvik.Plugins.ZOLT.IphoneZoltAppLifeCycleManager: the life-cycle facade's
// phone side, one native SDK entry per notice.
#include <span>

#include "Sdk/Scripts/IZoltAppLifeCycleManager.h"

namespace Brenvik::Plugins::ZOLT
{
// A forward declaration is enough for a span of pointers and keeps the native call header out of
// this one.
class ZoltNativeSlot;

class IphoneZoltAppLifeCycleManager : public System::Object, public IZoltAppLifeCycleManager
{
public:
    // There is nothing to prepare, so setup succeeds however often it is called.
    bool Setup() override { return true; }
    AppLifeCycleResumeState OnResume() override;
    void OnPaused() override;
    void SetConfigParams(int64_t sessionTime, int64_t restartTime) override;
    InterfaceRef<IZoltAppLifeCycleManager> GetImplementation() override;
    // Answers that the back action was not consumed, which leaves the caller to handle it.
    bool OnBackPressed() override { return false; }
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
    void zoltStartedEvent() override {}

    static std::span<ZoltNativeSlot* const> NativeCalls();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<IphoneZoltAppLifeCycleManager>& b);
};
} // namespace Brenvik::Plugins::ZOLT
