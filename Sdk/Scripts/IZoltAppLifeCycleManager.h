#pragma once
// Brenvik.Plugins.ZOLT.IZoltAppLifeCycleManager: the SDK's view of the
// application's pauses, resumes and readiness.
#include <cstdint>

#include "Sdk/Scripts/AppLifeCycleResumeState.h"
#include "Sdk/Scripts/IZoltService.h"
#include "Sdk/Scripts/ZoltInterface.h"

namespace Brenvik::Plugins::ZOLT
{
class IZoltAppLifeCycleManager : public IZoltService
{
public:
    virtual bool Setup() = 0;
    // What kind of return to the foreground this is.
    virtual AppLifeCycleResumeState OnResume() = 0;
    virtual void OnPaused() = 0;
    // Seconds in the background after which a resume is a new session, and a restart.
    virtual void SetConfigParams(int64_t sessionTime, int64_t restartTime) = 0;
    virtual InterfaceRef<IZoltAppLifeCycleManager> GetImplementation() = 0;
    // Whether the SDK consumed the back action.
    virtual bool OnBackPressed() = 0;
    virtual void AppIsReady() = 0;
    virtual void OnStop() = 0;
    virtual void OnStart() = 0;
    virtual void OnDestroy() = 0;
    virtual void DidFinishLaunchingWithOptions() = 0;
    virtual void ApplicationDidEnterBackground() = 0;
    virtual void ApplicationWillEnterForeground() = 0;
    virtual void ApplicationDidFinishLaunching() = 0;
    virtual void WillFinishLaunchingWithOptions() = 0;
    virtual void ApplicationDidBecomeActive() = 0;
    virtual void ApplicationWillResignActive() = 0;
};
} // namespace Brenvik::Plugins::ZOLT
