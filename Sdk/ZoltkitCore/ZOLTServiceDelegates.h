#pragma once
// The delegate protocols the bridge registers with the service manager
// before set-up, and the start-up delegate the life-cycle manager reports to.
#include "Sdk/ZoltkitCore/ZoltkitError.h"

#include <optional>
#include <string>

class ZOLTStartupDelegate
{
public:
    virtual ~ZOLTStartupDelegate() = default;
    // May be called on any thread.
    virtual void onConfigurationReady() = 0;
    virtual void onZOLTReady() = 0;
};

class ZOLTLocationsMgrDelegate
{
public:
    virtual ~ZOLTLocationsMgrDelegate() = default;
    virtual void onLocationLoaded(const std::optional<std::string>& location) = 0;
    virtual void onLocationFailed(const std::optional<std::string>& location, const std::optional<ZoltkitError>& error) = 0;
    virtual void onShown(const std::optional<std::string>& location) = 0;
    virtual void onClosed(const std::optional<std::string>& location) = 0;
    virtual void onConfigurationLoaded() = 0;
};

class ZOLTRewardedAdsDelegate
{
public:
    virtual ~ZOLTRewardedAdsDelegate() = default;
    virtual void adIsReady() = 0;
    virtual void adIsNotReady() = 0;
    virtual void adWillShow() = 0;
    virtual void adDidClose() = 0;
    virtual void adShouldReward() = 0;
    virtual void adShouldNotReward() = 0;
};

class ZOLTAppshelfDelegate
{
public:
    virtual ~ZOLTAppshelfDelegate() = default;
    virtual void onPlaySound(const std::string& path) = 0;
    virtual void onStartAnimationEnded() = 0;
};

// No caller in this system registers these two.
class ZOLTBannersDelegate
{
public:
    virtual ~ZOLTBannersDelegate() = default;
};

class ZOLTSocialGameDelegate
{
public:
    virtual ~ZOLTSocialGameDelegate() = default;
};

// Hands out the view controller on which services present: a
// HostViewController of the host's window, or null.
class ZOLTRootViewController
{
public:
    virtual ~ZOLTRootViewController() = default;
    virtual void* get() = 0;
};

// The manager's own provider, for the file-based start: hands out the view
// controller it was made with.
class ZOLTRootViewControllerImpl : public ZOLTRootViewController
{
public:
    explicit ZOLTRootViewControllerImpl(void* rootViewController) : m_RootViewController(rootViewController) {}
    void* get() override { return m_RootViewController; }

private:
    void* m_RootViewController;
};
