/*
 * Turns the SDK's callbacks into script messages: most become one call on the event system object,
 * with a method name and a single string argument. Some also drive the shell's pause, which a
 * rewarded ad sets when it is about to show and which closing the ad or a location lifts. The last
 * class hands the shell's root view controller to the SDK as an untyped pointer.
 */
#include "Sdk/Bridge/ZoltBridgeDelegates.h"

#include "Classes/AppShell.h"
#include "Classes/Ruvov/PluginMessageQueue.h"
#include "Classes/RuvovAppController.h"
#include "Sdk/Bridge/ZoltMessageQueue.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"
#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

#include <nlohmann/json.hpp>

namespace
{
// Callbacks without data use the default, so the script method is still given a string, an empty
// one.
void SendToEventSystem(const char* method, const std::string& argument = {})
{
    SendMessageToGameObject(kZoltEventSystemObject, method, argument.c_str());
}

// A JSON string literal of the text (quotes included); invalid UTF-8 replaced.
std::string JsonQuoted(const std::string& text)
{
    // The -1 keeps the output on one line and false leaves non-ASCII text unescaped. Without the
    // replace handler, dump would throw on invalid UTF-8.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
} // namespace

// JsonQuoted supplies the quotes around both values, so the literals here must not add their own.
// With neither value present the result is { "location" : "", "zoltError" : "(null)" }.
std::string MakeLocationFailedPayload(const std::optional<std::string>& location,
                                      const std::optional<ZoltkitError>& error)
{
    return "{ \"location\" : " + JsonQuoted(location.value_or("")) +
           ", \"zoltError\" : " + JsonQuoted(error ? error->description : "(null)") + " }";
}

void ZQUZoltStartupDelegate::onConfigurationReady()
{
    ZoltLog("ZQUZoltStartupDelegate::onConfigurationReady");
    SendToEventSystem("OnConfigurationReady");
}

void ZQUZoltStartupDelegate::onZOLTReady()
{
    ZoltLog("ZQUZoltStartupDelegate::onZOLTReady");
    SendToEventSystem("OnZOLTReady");
}

void ZQUZoltAppShelfDelegate::onPlaySound(const std::string& path) { SendToEventSystem("onPlaySound", path); }

void ZQUZoltAppShelfDelegate::onStartAnimationEnded() { SendToEventSystem("onStartAnimationEnded"); }

void ZQUZoltLocationMgrDelegate::onLocationLoaded(const std::optional<std::string>& location)
{
    // A missing location and an empty one look the same to the script.
    SendToEventSystem("OnLocationLoaded", location.value_or(""));
}

void ZQUZoltLocationMgrDelegate::onLocationFailed(const std::optional<std::string>& location,
                                                  const std::optional<ZoltkitError>& error)
{
    SendToEventSystem("OnLocationFailed", MakeLocationFailedPayload(location, error));
}

void ZQUZoltLocationMgrDelegate::onShown(const std::optional<std::string>& location)
{
    SendToEventSystem("OnShown", location.value_or(""));
}

void ZQUZoltLocationMgrDelegate::onClosed(const std::optional<std::string>& location)
{
    // Lifts a pause whoever set it, and does so before the message, so the script's handler runs
    // with the shell resumed.
    if (AppShellIsPaused(GetShellHost()))
        AppShellSetPause(GetShellHost(), false);
    SendToEventSystem("OnClosed", location.value_or(""));
}

void ZQUZoltLocationMgrDelegate::onConfigurationLoaded() { SendToEventSystem("OnConfigurationLoaded"); }

void ZQUZoltRewardeAdsDelegate::adIsReady()
{
    ZoltLog("ZQUZoltRewardeAdsDelegate:: Notification received : Ad is ready");
    SendToEventSystem("OnRewardedAdIsReady");
}

void ZQUZoltRewardeAdsDelegate::adIsNotReady()
{
    ZoltLog("ZQUZoltRewardeAdsDelegate:: Notification received : Ad is not ready");
    SendToEventSystem("OnRewardedAdIsNotReady");
}

void ZQUZoltRewardeAdsDelegate::adWillShow()
{
    ZoltLog("ZQUZoltRewardeAdsDelegate:: Notification received : Ad will show");
    // The pause is in force before the script's direct call runs.
    GetZoltTaskRunner().PostToMain([] { QueueAppControllerMessage(false, "OnRewardedAdWillShow", ""); });
    // Stays in force until adDidClose, which clears it without checking the current state.
    AppShellSetPause(GetShellHost(), true);
}

void ZQUZoltRewardeAdsDelegate::adDidClose()
{
    AppShellSetPause(GetShellHost(), false);
    ZoltLog("ZQUZoltRewardeAdsDelegate:: Notification received : Ad did close");
    SendToEventSystem("OnRewardedAdDidClose");
}

void ZQUZoltRewardeAdsDelegate::adShouldReward()
{
    ZoltLog("ZQUZoltRewardeAdsDelegate:: Notification received : Ad should reward");
    SendToEventSystem("OnRewardedAdShouldReward");
}

void ZQUZoltRewardeAdsDelegate::adShouldNotReward()
{
    ZoltLog("ZQUZoltRewardeAdsDelegate:: Notification received : Ad should not reward");
    SendToEventSystem("OnRewardedAdShouldNotReward");
}

// A void pointer must be cast back to the very type it was made from, so the conversion to
// HostViewController happens here, while the real type is known. Answers null while there is no
// application controller.
void* ZQUZoltRuvovRootViewControllerImpl::get()
{
    RuvovAppController* controller = GetAppController();
    // Services read the pointer back as the host's view controller.
    return controller ? static_cast<HostViewController*>(controller->RootViewController()) : nullptr;
}
