/*
 * Picks a way to open an advertised application, then drives the store page until it closes. The
 * static OpenApp tries the installed application first; otherwise it creates a launcher whose own
 * OpenApp either opens the link or presents the store page. While the page is up, the launcher
 * owns itself through m_AppLauncher, and the observer and load callbacks hold it only weakly. A
 * successful load starts the view report on a worker thread. Both ways of closing, the page's own
 * finish and the application going inactive, end in closeModalView, which drops the
 * self-reference.
 */
#include "Sdk/ZoltkitCore/ZOLTAppLauncher.h"

#include "Platform/Application/AdvertisingIdentifier.h"
#include "Platform/Application/DeviceInfo.h"
#include "Platform/Application/NotificationCenter.h"
#include "Platform/Application/Application.h"
#include "Platform/Application/OpenURL.h"
#include "Platform/Application/PlatformUtilities.h"
#include "Platform/Application/Views/HostWebView.h"
#include "Runtime/Base/StringFormat.h"
#include "Sdk/ZoltkitCore/ZOLTHttpConnector.h"
#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"
#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"
#include "Sdk/ZoltkitCore/ZoltkitCoreGlobals.h"

#include <cerrno>
#include <cstdlib>

namespace
{
constexpr const char* kPromoAccept = "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8";

// Without a manager, a fetcher or a value the answer is no. The match is exact: "YES" or a JSON
// true does not count, unlike in ZoltConfigurationBool.
bool ServerAllowsCanOpenURL()
{
    ZOLTServiceManager* manager = ZOLTServiceManager::instance();
    std::shared_ptr<ZOLTConfigurationFetcher> fetcher = manager ? manager->configurationFetcher() : nullptr;
    if (!fetcher)
        return false;
    const ZoltJson value = fetcher->getString("useCanOpenURL");
    return value.is_string() && value.get<std::string>() == "yes";
}

// Only a present attribution service can forbid the identifier; with no manager or no such service
// this is false and the report may carry it.
bool AttributionForbidsIDFA()
{
    ZOLTServiceManager* manager = ZOLTServiceManager::instance();
    std::shared_ptr<ZOLTAppsFlyer> attribution = manager ? manager->appsFlyer() : nullptr;
    return attribution && !attribution->sendIDFA();
}

// The device's kind as its model names it ("iPhone" of "iPhone7,2").
std::string DeviceKind()
{
    const std::string model = RuvovDeviceModel();
    const size_t digit = model.find_first_of("0123456789");
    return digit == std::string::npos ? model : model.substr(0, digit);
}

bool CanOpen(const std::string& url) { return RuvovCanOpenURL(url.c_str()); }

// The store identifier as the store's integer item identifier; 0 when it is none.
int64_t StoreItemIdentifier(const std::string& storeId)
{
    // strtoll reports overflow only through errno, so an old error must be cleared first. "123"
    // gives 123, text without leading digits gives 0, and a number too large for long long sets
    // ERANGE and also gives 0.
    errno = 0;
    const long long value = std::strtoll(storeId.c_str(), nullptr, 10);
    return errno == 0 ? int64_t(value) : 0;
}
} // namespace

std::string ZOLTAppLauncher::getAppName(const std::string& text)
{
    const size_t dot = text.rfind('.');
    return dot == std::string::npos ? text : text.substr(dot + 1);
}

bool ZOLTAppLauncher::isOSVersion6orGreater() { return IsSystemVersionAtLeast("6.0"); }

bool ZOLTAppLauncher::isValidAppID(const std::string& storeId) { return !storeId.empty() && storeId != "0"; }

std::optional<std::string> ZOLTAppLauncher::identifierForAdvertising() { return AdvertisingIdentifier(); }

bool ZOLTAppLauncher::isLocalApp(const std::string& appId)
{
    if (!ServerAllowsCanOpenURL())
        return false;
    const std::string url = appId + "://";
    return CanOpen(url) || CanOpen(getAppName(url));
}

std::shared_ptr<ZOLTAppLauncher> ZOLTAppLauncher::OpenApp(const std::string& appName, const std::string& appUrl,
                                                          const std::string& appId, const std::string& storeId,
                                                          std::weak_ptr<ZOLTBannerDelegate> delegate)
{
    if (!appName.empty() && isLocalApp(appId))
    {
        std::string url = appId + "://";
        // isLocalApp tells only that one of the two schemes opens, not which, so the full
        // identifier is tested again before falling back to the short name.
        if (!CanOpen(url))
            url = getAppName(appId) + "://";
        RuvovOpenURL(url.c_str());
        return nullptr;
    }
    // The launcher must be made by make_shared, because the member OpenApp calls shared_from_this,
    // which throws when no shared pointer owns the object.
    auto launcher = std::make_shared<ZOLTAppLauncher>(std::move(delegate));
    launcher->OpenApp(appUrl, appId, storeId);
    // When the link was opened instead of the store page, the self-reference is already gone and
    // the caller gets none.
    return launcher->isOpen() ? launcher : nullptr;
}

ZOLTAppLauncher::ZOLTAppLauncher(std::weak_ptr<ZOLTBannerDelegate> delegate) : m_Delegate(std::move(delegate)) {}

// The observer is registered under this address, so it must not outlive the object.
ZOLTAppLauncher::~ZOLTAppLauncher() { GetDefaultNotificationCenter().RemoveObserver(this); }

// The application identifier is not needed once the store page is chosen.
void ZOLTAppLauncher::OpenApp(const std::string& link, const std::string& /*appId*/, const std::string& storeId)
{
    // This deliberate cycle keeps the launcher alive even if the caller drops the returned
    // pointer. Each path that ends the launcher's work has to reset it: the link branch below, or
    // closeModalView.
    m_AppLauncher = shared_from_this();
    if (!isOSVersion6orGreater() || !isValidAppID(storeId))
    {
        RuvovOpenURL(link.c_str());
        m_AppLauncher.reset();
        return;
    }
    m_Store = std::make_unique<SKStoreProductViewControllerWrapper>(m_Delegate);
    m_Store->SetDelegate(this);
    GetHostWindow().PresentViewController(*m_Store);
    // The callbacks hold a weak pointer, so a notification or load result that arrives after
    // closing finds no launcher and does nothing.
    std::weak_ptr<ZOLTAppLauncher> weak = weak_from_this();
    GetDefaultNotificationCenter().AddObserver(this, ApplicationEventNotificationName(ApplicationEvent::WillResignActive),
                                               [weak](const Notification&) {
                                                   if (std::shared_ptr<ZOLTAppLauncher> self = weak.lock())
                                                       self->closeModalDueToBackground();
                                               });
    // The link is captured by value because the reference parameter may be gone when the load
    // completes.
    m_Store->LoadProduct(StoreItemIdentifier(storeId), [weak, link](bool loaded, const std::string&) {
        if (std::shared_ptr<ZOLTAppLauncher> self = weak.lock())
            self->onProductLoaded(loaded, link);
    });
}

void ZOLTAppLauncher::onProductLoaded(bool loaded, const std::string& link)
{
    if (!loaded)
    {
        ZoltLog("modal of store failed to load it will jump to the shortcut link");
        RuvovOpenURL(link.c_str());
        return;
    }
    ZoltLog("modal of store successfully loaded");
    // Main thread: the agent of a new web view.
    detachReportPromoViewToURL(ZoltJson{{"url", link}, {"userAgent", kHostWebViewUserAgent}});
}

void ZOLTAppLauncher::detachReportPromoViewToURL(const ZoltJson& info)
{
    if (!ZoltkitCoreGlobalsExist())
        return;
    // The thread gets its own copy of info and calls a static method, so the report does not
    // depend on the launcher still existing.
    GetZoltTaskRunner().StartThread([info] { reportPromoViewToURL(info); });
}

std::string ZOLTAppLauncher::defaultPromoUserAgent()
{
    return Format("Mozilla/5.0 (%sModal; CPU iPhone OS 6_0_1 like Mac OS X) AppleWebKit/536.26 (KHTML, like Gecko) "
                  "Mobile/10A525",
                  DeviceKind().c_str());
}

void ZOLTAppLauncher::reportPromoViewToURL(const ZoltJson& info)
{
    auto url = info.find("url");
    if (url == info.end() || !url->is_string())
        return;
    std::string target = url->get<std::string>();
    if (!AttributionForbidsIDFA())
        if (std::optional<std::string> idfa = identifierForAdvertising())
            target = Format("%s&idfa=%s", target.c_str(), idfa->c_str());
    URLRequest request = MakeZoltRequest(target, kZoltPromoReportTimeoutSeconds);
    request.headers["Accept"] = kPromoAccept;
    // A missing or non-string agent falls back to the built text, so callers may pass the "url"
    // alone.
    auto agent = info.find("userAgent");
    request.headers["User-Agent"] =
        agent != info.end() && agent->is_string() ? agent->get<std::string>() : defaultPromoUserAgent();
    // The answer's body and the outcome are both dropped; a failed report is not repeated.
    std::string ignored;
    SendZoltRequestSynchronously(request, ignored);
}

void ZOLTAppLauncher::closeModalView(bool)
{
    // Dismisses only when the presented page is this launcher's own, so another controller shown
    // in the meantime stays up.
    if (m_Store && GetHostWindow().PresentedViewController() == m_Store.get())
        GetHostWindow().DismissPresentedViewController();
    GetDefaultNotificationCenter().RemoveObserver(this);
    // Moving the self-reference into a local keeps the object alive while m_Store is still being
    // cleared below. It also makes isOpen false, and a second call finds nothing left to close.
    std::shared_ptr<ZOLTAppLauncher> keep = std::move(m_AppLauncher); // released when this returns
    if (m_Store)
    {
        m_Store->SetDelegate(nullptr);
        m_Store.reset();
    }
}

void ZOLTAppLauncher::closeModalDueToBackground() { closeModalView(false); }

void ZOLTAppLauncher::productViewControllerDidFinish(StoreProductViewController&) { closeModalView(true); }
