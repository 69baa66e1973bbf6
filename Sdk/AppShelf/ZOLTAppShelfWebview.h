#pragma once
// The shelf's page in the host's web view, laid over the game in the
// provider's view. The page talks back by navigating to "brenvik://" URLs,
// which are intercepted and never loaded: close, open an advertised
// application's store page, play a skin sound, the opening animation's end
// and analytics events. The page keeps itself alive while open (the shelf
// holds it weakly) and tells the locations manager when it is shown and
// closed. Main thread.
#include "Platform/Application/Views/HostWebView.h"
#include "Sdk/ZoltkitCore/ZOLTLocationsInternalDelegate.h"
#include "Sdk/ZoltkitCore/ZOLTServiceDelegates.h"
#include "Sdk/ZoltkitCore/ZoltServiceParams.h"

#include <memory>
#include <optional>
#include <string>

class ZOLTAppLauncher;

inline constexpr const char* kZoltShelfUsageEvent = "Application Shelf Usage / Duration";
inline constexpr const char* kZoltShelfClosedEvent = "AppShelf Closed";
inline constexpr const char* kZoltShelfOpenAppEvent = "Application Shelf - Open App";

class ZOLTAppShelfWebview : public HostWebViewDelegate, public std::enable_shared_from_this<ZOLTAppShelfWebview>
{
public:
    // The page object, holding itself until it is closed.
    static std::shared_ptr<ZOLTAppShelfWebview> create(std::shared_ptr<ZOLTLocationsInternalDelegate> delegate,
                                                       std::weak_ptr<ZOLTRootViewController> rootViewController,
                                                       std::weak_ptr<ZOLTAppshelfDelegate> appshelfDelegate);
    ~ZOLTAppShelfWebview() override;

    void loadWebview(const std::string& pageUrl, const std::string& location);
    void closeWebView(const std::optional<std::string>& scroll, const std::optional<std::string>& skinType);
    ViewRect getWebviewRect() const;

    bool ShouldStartLoad(HostWebView& view, const std::string& url, WebNavigationType type) override;
    void DidFinishLoad(HostWebView& view) override;

    HostWebView* webView() const { return m_WebView.get(); }
    const std::string& location() const { return m_Location; }
    const std::string& appshelfDir() const { return m_AppshelfDir; }
    std::shared_ptr<ZOLTAppLauncher> appLauncher() const { return m_AppLauncher.lock(); }
    bool isOpen() const { return m_AppShelfWebview != nullptr; }

private:
    void handleCallback(const std::string& url);
    void openApp(const ZoltJson& params);
    void playSound(const ZoltJson& params);
    void logUsage(bool end);

    std::shared_ptr<ZOLTLocationsInternalDelegate> m_Delegate;
    std::string m_Location;
    std::string m_AppshelfDir;
    std::shared_ptr<HostWebView> m_WebView;
    std::shared_ptr<ZOLTAppShelfWebview> m_AppShelfWebview;
    std::weak_ptr<ZOLTAppLauncher> m_AppLauncher;
    std::weak_ptr<ZOLTRootViewController> m_RootViewController;
    std::weak_ptr<ZOLTAppshelfDelegate> m_AppshelfDelegate;
    bool m_ShownReported = false;
};

// The page URL as the web view is asked to load it: characters a URL may
// not hold percent-escaped (UTF-8).
std::string EscapeShelfPageURL(const std::string& text);
