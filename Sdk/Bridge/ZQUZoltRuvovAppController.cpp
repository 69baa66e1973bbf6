/*
 * Passes the application's life-cycle events on to the scripts. Apart from WillFinishLaunching,
 * which answers true by itself, the handlers run the base controller's version first and then
 * queue a message named after the event, so scripts hear of a change the shell has already
 * handled. Launching also starts a timer on the main run loop that drives the SDK's task runner
 * until the controller is destroyed.
 */
#include "Sdk/Bridge/ZQUZoltRuvovAppController.h"

#include "Classes/AppControllerRegistry.h"
#include "Classes/Ruvov/PluginMessageQueue.h"
#include "Platform/Application/RunLoop.h"
#include "Sdk/Bridge/ZoltMessageQueue.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"
#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

ZQUZoltRuvovAppController::~ZQUZoltRuvovAppController()
{
    // Zero means no timer was ever added, so there is nothing to remove.
    if (m_SettleTimer)
        GetMainRunLoop().RemoveTimer(m_SettleTimer);
}

bool ZQUZoltRuvovAppController::WillFinishLaunching(const LaunchOptions&)
{
    ZoltLog("ZQUZoltRuvovAppController willFinishLaunchingWithOptions");
    QueueAppControllerMessage(false, "willFinishLaunchingWithOptions", "");
    return true;
}

bool ZQUZoltRuvovAppController::DidFinishLaunching(const LaunchOptions& options)
{
    ZoltLog("ZQUZoltRuvovAppController didFinishLaunchingWithOptions");
    const bool launched = RuvovAppController::DidFinishLaunching(options);
    QueueAppControllerMessage(false, "didFinishLaunchingWithOptions", "");
    // Launch goes out by two routes: through the queue above and straight to the event system
    // object.
    SendMessageToGameObject(kZoltEventSystemObject, "didFinishLaunchingWithOptions", "");
    // The second condition keeps a repeated launch call from adding another timer and losing the
    // first one's id.
    if (ZoltkitCoreGlobalsExist() && !m_SettleTimer)
        m_SettleTimer = GetMainRunLoop().AddTimer(0, [] {
            if (!ZoltkitCoreGlobalsExist())
                return;
            // Settling comes first, so main blocks posted by the background work can run in the
            // same turn.
            GetZoltTaskRunner().Settle();
            GetZoltTaskRunner().RunMainBlocks();
        });
    return launched;
}

void ZQUZoltRuvovAppController::ApplicationDidFinishLaunching()
{
    ZoltLog("ZQUZoltRuvovAppController applicationDidFinishLaunching");
    RuvovAppController::ApplicationDidFinishLaunching();
    QueueAppControllerMessage(false, "applicationDidFinishLaunching", "");
}

void ZQUZoltRuvovAppController::DidBecomeActive()
{
    ZoltLog("ZQUZoltRuvovAppController applicationDidBecomeActive");
    RuvovAppController::DidBecomeActive();
    QueueAppControllerMessage(true, "applicationDidBecomeActive", "");
}

void ZQUZoltRuvovAppController::WillResignActive()
{
    ZoltLog("ZQUZoltRuvovAppController applicationWillResignActive");
    RuvovAppController::WillResignActive();
    QueueAppControllerMessage(false, "applicationWillResignActive", "");
}

void ZQUZoltRuvovAppController::DidEnterBackground()
{
    ZoltLog("ZQUZoltRuvovAppController applicationDidEnterBackground");
    RuvovAppController::DidEnterBackground();
    // Without a direct callback this event is not sent at all, and the messages still waiting are
    // dropped.
    if (HasDirectCallback())
        QueueAppControllerMessage(false, "applicationDidEnterBackground", "");
    else
        ClearAppControllerMessages();
}

void ZQUZoltRuvovAppController::WillEnterForeground()
{
    ZoltLog("ZQUZoltRuvovAppController applicationWillEnterForeground");
    RuvovAppController::WillEnterForeground();
    QueueAppControllerMessage(true, "applicationWillEnterForeground", "");
}

const char* RegisterZoltAppControllerClass()
{
    static constexpr const char* kName = "ZQUZoltRuvovAppController";
    RegisterAppControllerClass(kName, [] {
        return std::unique_ptr<RuvovAppController>(std::make_unique<ZQUZoltRuvovAppController>());
    });
    return kName;
}
