#pragma once
// The application delegate of the SDK's build: the shell's controller that
// also hands the life-cycle events to the scripts through the bridge's
// queue (direct calls, or messages to "ZoltEventSystem"). It does not start
// the SDK. It also settles the SDK's background work once every run-loop
// turn, so each turn sees the work of the one before finished or gated.
#include "Classes/RuvovAppController.h"

class ZQUZoltRuvovAppController : public RuvovAppController
{
public:
    ~ZQUZoltRuvovAppController() override;

    bool WillFinishLaunching(const LaunchOptions& options) override;
    bool DidFinishLaunching(const LaunchOptions& options) override;
    void ApplicationDidFinishLaunching() override;
    void DidBecomeActive() override;
    void WillResignActive() override;
    void DidEnterBackground() override;
    void WillEnterForeground() override;

private:
    int m_SettleTimer = 0;
};

// Registers "ZQUZoltRuvovAppController" with the shell's controller classes
// and answers that name, which the SDK's load-time hook makes the shell's
// application-controller class (AppControllerClassName).
const char* RegisterZoltAppControllerClass();
