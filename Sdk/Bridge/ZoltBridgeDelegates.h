#pragma once
// The delegates the bridge registers with the service manager: each report
// becomes a message to "ZoltEventSystem" (rewarded-video "will show"
// through the direct callback, with the shell paused first).
#include "Sdk/ZoltkitCore/ZOLTServiceDelegates.h"

#include <optional>
#include <string>

class ZQUZoltStartupDelegate : public ZOLTStartupDelegate
{
public:
    void onConfigurationReady() override;
    void onZOLTReady() override;
};

class ZQUZoltAppShelfDelegate : public ZOLTAppshelfDelegate
{
public:
    void onPlaySound(const std::string& path) override;
    void onStartAnimationEnded() override;
};

class ZQUZoltLocationMgrDelegate : public ZOLTLocationsMgrDelegate
{
public:
    void onLocationLoaded(const std::optional<std::string>& location) override;
    void onLocationFailed(const std::optional<std::string>& location, const std::optional<ZoltkitError>& error) override;
    void onShown(const std::optional<std::string>& location) override;
    void onClosed(const std::optional<std::string>& location) override;
    void onConfigurationLoaded() override;
};

class ZQUZoltRewardeAdsDelegate : public ZOLTRewardedAdsDelegate
{
public:
    void adIsReady() override;
    void adIsNotReady() override;
    void adWillShow() override;
    void adDidClose() override;
    void adShouldReward() override;
    void adShouldNotReward() override;
};

// The provider set-up receives: the shell's root view controller.
class ZQUZoltRuvovRootViewControllerImpl : public ZOLTRootViewController
{
public:
    void* get() override;
};

// { "location" : "...", "zoltError" : "..." } with both texts escaped as
// JSON strings; "(null)" when there is no error.
std::string MakeLocationFailedPayload(const std::optional<std::string>& location,
                                      const std::optional<ZoltkitError>& error);
