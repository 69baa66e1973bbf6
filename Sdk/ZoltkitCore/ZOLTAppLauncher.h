#pragma once
// Opens an application the shelf advertises: directly when it is installed
// (and the server allows asking), else its store page inside the game; once
// the page has loaded, the view is reported by requesting the promotion
// link on a worker thread. A launcher keeps itself alive while its store
// page is open. Main thread, except the view report.
#include "Sdk/ZoltkitCore/SKStoreProductViewControllerWrapper.h"
#include "Sdk/ZoltkitCore/ZoltServiceParams.h"

#include <memory>
#include <optional>
#include <string>

inline constexpr double kZoltPromoReportTimeoutSeconds = 20.0;

class ZOLTAppLauncher : public StoreProductViewDelegate, public std::enable_shared_from_this<ZOLTAppLauncher>
{
public:
    // The launcher showing the store page; none when the application or the link was opened.
    static std::shared_ptr<ZOLTAppLauncher> OpenApp(const std::string& appName, const std::string& appUrl,
                                                    const std::string& appId, const std::string& storeId,
                                                    std::weak_ptr<ZOLTBannerDelegate> delegate);
    // Only when the server configuration's "useCanOpenURL" is "yes".
    static bool isLocalApp(const std::string& appId);
    // The part after the last "."; the whole text without one.
    static std::string getAppName(const std::string& text);
    static bool isOSVersion6orGreater();
    static bool isValidAppID(const std::string& storeId);
    static std::optional<std::string> identifierForAdvertising();
    // {"url", optional "userAgent"}: the report on a thread of its own.
    static void detachReportPromoViewToURL(const ZoltJson& info);
    // The report itself, on the calling thread.
    static void reportPromoViewToURL(const ZoltJson& info);
    // The report's User-Agent when the page gave none.
    static std::string defaultPromoUserAgent();

    explicit ZOLTAppLauncher(std::weak_ptr<ZOLTBannerDelegate> delegate);
    ~ZOLTAppLauncher() override;

    void OpenApp(const std::string& link, const std::string& appId, const std::string& storeId);
    void closeModalView(bool animated);
    void closeModalDueToBackground();
    void productViewControllerDidFinish(StoreProductViewController& controller) override;

    SKStoreProductViewControllerWrapper* store() const { return m_Store.get(); }
    bool isOpen() const { return m_AppLauncher != nullptr; }

private:
    void onProductLoaded(bool loaded, const std::string& link);

    std::weak_ptr<ZOLTBannerDelegate> m_Delegate;
    std::shared_ptr<ZOLTAppLauncher> m_AppLauncher;
    std::unique_ptr<SKStoreProductViewControllerWrapper> m_Store;
};
