#include "Sdk/AppShelf/ZOLTAppShelfWebview.h"

#include "Platform/Application/PlatformUtilities.h"
#include "Platform/Application/RunLoop.h"
#include "Platform/Application/Views/HostWindow.h"
#include "Sdk/AppShelf/AppShelfContent.h"
#include "Sdk/AppShelf/ZoltShelfCallbackQuery.h"
#include "Sdk/ZoltkitCore/ZOLTAnalytics.h"
#include "Sdk/ZoltkitCore/ZOLTAppLauncher.h"
#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"
#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

#include <cctype>
#include <string_view>

namespace
{
constexpr std::string_view kCallbackScheme = "brenvik";

std::shared_ptr<ZOLTAnalytics> ShelfAnalytics()
{
    ZOLTServiceManager* manager = ZOLTServiceManager::instance();
    return manager ? manager->analytics() : nullptr;
}

// On the main operation queue.
void SendEventLater(const std::string& name, ZoltJson params)
{
    if (!ZoltkitCoreGlobalsExist())
        return;
    GetZoltTaskRunner().PostToMain([name, params = std::move(params)] {
        if (std::shared_ptr<ZOLTAnalytics> analytics = ShelfAnalytics())
            analytics->logEvent(name, params, false);
    });
}

std::string ParamOr(const ZoltJson& params, const char* key, const char* missing)
{
    return params.contains(key) ? ShelfText(params, key) : std::string(missing);
}

HostView* ProviderView(const std::weak_ptr<ZOLTRootViewController>& provider)
{
    std::shared_ptr<ZOLTRootViewController> root = provider.lock();
    auto* controller = root ? static_cast<HostViewController*>(root->get()) : nullptr;
    return controller ? controller->RootView() : nullptr;
}

bool IsURLCharacter(unsigned char c)
{
    return std::isalnum(c) || std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(char(c)) != std::string_view::npos;
}
} // namespace

std::string EscapeShelfPageURL(const std::string& text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text)
    {
        if (IsURLCharacter(c) && c != '%')
            out.push_back(char(c));
        else
        {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

std::shared_ptr<ZOLTAppShelfWebview> ZOLTAppShelfWebview::create(std::shared_ptr<ZOLTLocationsInternalDelegate> delegate,
                                                                 std::weak_ptr<ZOLTRootViewController> rootViewController,
                                                                 std::weak_ptr<ZOLTAppshelfDelegate> appshelfDelegate)
{
    auto page = std::make_shared<ZOLTAppShelfWebview>();
    page->m_Delegate = std::move(delegate);
    page->m_RootViewController = std::move(rootViewController);
    page->m_AppshelfDelegate = std::move(appshelfDelegate);
    page->m_AppShelfWebview = page;
    return page;
}

ZOLTAppShelfWebview::~ZOLTAppShelfWebview()
{
    if (m_WebView)
    {
        m_WebView->SetDelegate(nullptr);
        m_WebView->RemoveFromSuperview();
    }
}

ViewRect ZOLTAppShelfWebview::getWebviewRect() const
{
    HostView* view = ProviderView(m_RootViewController);
    if (!view)
        return {};
    ViewRect rect{0, 0, view->Frame().width, view->Frame().height};
    if (GetHostWindow().InterfaceOrientation() > 2 && !IsSystemVersionAtLeast("8.0"))
        std::swap(rect.width, rect.height);
    return rect;
}

void ZOLTAppShelfWebview::loadWebview(const std::string& pageUrl, const std::string& location)
{
    m_Location = location;
    const std::string path = pageUrl.substr(0, pageUrl.find('?'));
    m_AppshelfDir = path.substr(0, path.rfind('/') == std::string::npos ? 0 : path.rfind('/'));
    m_WebView = std::make_shared<HostWebView>(getWebviewRect());
    m_WebView->SetDelegate(this);
    HostWebView::Flags& flags = m_WebView->MutableFlags();
    flags.scalesPageToFit = false;
    flags.multipleTouchEnabled = false;
    flags.opaque = false;
    flags.scrollEnabled = false;
    flags.clearBackground = true;
    m_WebView->SetUserInteractionEnabled(false);
    if (HostView* host = ProviderView(m_RootViewController))
        host->AddSubview(*m_WebView);
    logUsage(false);
    std::shared_ptr<ZOLTAppShelfWebview> keep = shared_from_this();
    m_WebView->Navigate(EscapeShelfPageURL(pageUrl), WebNavigationType::Other);
}

void ZOLTAppShelfWebview::DidFinishLoad(HostWebView& view)
{
    view.SetUserInteractionEnabled(true);
    if (HostView* superview = view.Superview())
        superview->BringSubviewToFront(view);
}

bool ZOLTAppShelfWebview::ShouldStartLoad(HostWebView&, const std::string& url, WebNavigationType)
{
    const size_t colon = url.find(':');
    if (colon == std::string::npos || std::string_view(url).substr(0, colon) != kCallbackScheme)
    {
        // The page's own load and what it loads; the game hears of the show once.
        if (!m_ShownReported && m_Delegate)
            m_Delegate->onShown(nullptr, m_Location);
        m_ShownReported = true;
        return true;
    }
    std::shared_ptr<ZOLTAppShelfWebview> keep = shared_from_this();
    if (m_AppLauncher.lock())
        ZoltLog("Store is already open");
    else
        handleCallback(url);
    return false;
}

void ZOLTAppShelfWebview::handleCallback(const std::string& url)
{
    ZoltJson params = ParseShelfCallbackQuery(url);
    if (url.rfind("brenvik://appshelf", 0) == 0)
    {
        if (params.contains("close"))
            return closeWebView(params.contains("scroll") ? std::optional(ShelfText(params, "scroll")) : std::nullopt,
                                params.contains("skinType") ? std::optional(ShelfText(params, "skinType")) : std::nullopt);
        return openApp(params);
    }
    if (url.rfind("brenvik://playSound", 0) == 0)
        return playSound(params);
    if (url.rfind("brenvik://startAnimationEnded", 0) == 0)
    {
        if (std::shared_ptr<ZOLTAppshelfDelegate> delegate = m_AppshelfDelegate.lock())
            delegate->onStartAnimationEnded();
        return;
    }
    if (url.rfind("brenvik://analytics", 0) == 0)
    {
        const std::string name = ShelfText(params, "event_name");
        if (name.empty())
            return;
        params.erase("event_name");
        SendEventLater(name, std::move(params));
    }
}

void ZOLTAppShelfWebview::openApp(const ZoltJson& params)
{
    SendEventLater(kZoltShelfOpenAppEvent, ZoltJson{{"App Name", ShelfText(params, "appName")},
                                                    {"App Number", ShelfText(params, "appNumber")},
                                                    {"Total Apps Count", ParamOr(params, "totalAppsCount", "unknown")},
                                                    {"Promo Box Type", ParamOr(params, "promoBoxType", "unknown")},
                                                    {"App Shelf Skin Type", ParamOr(params, "skinType", "unknown")}});
    m_AppLauncher = ZOLTAppLauncher::OpenApp(ShelfText(params, "appName"), ShelfText(params, "link"),
                                             ShelfText(params, "id"), ShelfText(params, "storeAppId"), {});
}

void ZOLTAppShelfWebview::playSound(const ZoltJson& params)
{
    const std::string sound = ShelfText(params, "soundFile");
    if (sound.empty())
        return;
    if (!IsShelfRelativePathInside(sound))
    {
        ZoltLogf("refused to play %s: it is not inside the skin", sound.c_str());
        return;
    }
    if (std::shared_ptr<ZOLTAppshelfDelegate> delegate = m_AppshelfDelegate.lock())
        delegate->onPlaySound(m_AppshelfDir + "/" + sound);
}

void ZOLTAppShelfWebview::logUsage(bool end)
{
    std::shared_ptr<ZOLTAnalytics> analytics = ShelfAnalytics();
    if (!analytics)
        return;
    if (end)
        analytics->endTimedEvent(kZoltShelfUsageEvent, std::nullopt);
    else
        analytics->logEvent(kZoltShelfUsageEvent, std::nullopt, true);
}

void ZOLTAppShelfWebview::closeWebView(const std::optional<std::string>& scroll,
                                       const std::optional<std::string>& skinType)
{
    if (!m_AppShelfWebview)
        return;
    std::shared_ptr<ZOLTAppShelfWebview> keep = std::move(m_AppShelfWebview);
    logUsage(true);
    SendEventLater(kZoltShelfClosedEvent,
                   ZoltJson{{"Scroll", scroll.value_or("unknown")}, {"App Shelf Skin Type", skinType.value_or("unknown")}});
    if (m_Delegate)
        m_Delegate->onClosed(nullptr, m_Location);
    if (m_WebView)
    {
        m_WebView->SetDelegate(nullptr);
        m_WebView->RemoveFromSuperview();
        // The view may be in the middle of asking this page about a navigation.
        GetMainRunLoop().Post([view = std::move(m_WebView)] {});
    }
}
