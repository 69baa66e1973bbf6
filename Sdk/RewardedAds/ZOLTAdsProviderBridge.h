#pragma once
// One video network as the rewarded-video service drives it. A bridge
// starts its network's client, answers readiness and starts a show; its
// listener turns the client's reports into the aggregator's events under
// the network's name. Switching a bridge off (update with false) makes it
// answer "not ready" and silences its listener's readiness reports; an ad
// that was ready is reported not ready then, and ready again when the bridge
// is switched back on. Bridges are made by MakeZoltAdsProviderBridge and
// live as long as the service. Main thread.
#include "Sdk/Vendors/AdNetworkClient.h"
#include "Sdk/ZoltkitCore/ZOLTConfigurationFetcherHelper.h"
#include "Sdk/ZoltkitCore/ZOLTServiceDelegates.h"

#include <memory>
#include <optional>
#include <string>

class ZOLTAdsProviderDelegate;

class ZOLTAdsProviderBridge
{
public:
    virtual ~ZOLTAdsProviderBridge() = default;
    virtual bool isAdReady() = 0;
    // True when a show was started.
    virtual bool showAd() = 0;
    // The network's readiness without the switch and without side effects.
    virtual bool internalIsAdReady() = 0;
    virtual void update(bool enable, const std::string& provider) = 0;
};

// What every bridge starts with: the aggregator, the configuration view its
// keys come from (it outlives the bridge) and the controller to present on.
struct ZoltAdsProviderBridgeSetup
{
    std::shared_ptr<ZOLTAdsProviderDelegate> delegate;
    const ZOLTConfigurationRVFetcherHelper* keys = nullptr;
    std::weak_ptr<ZOLTRootViewController> viewController;
};

// The base of every listener: reports go to the aggregator; `enabled` gates
// only the readiness reports.
class ZOLTProvidersDelegate : public AdNetworkReceiver, public std::enable_shared_from_this<ZOLTProvidersDelegate>
{
public:
    // Registers the network with the aggregator.
    ZOLTProvidersDelegate(std::shared_ptr<ZOLTAdsProviderDelegate> delegate, const char* name);

    bool enabled() const { return m_Enabled; }
    void setEnabled(bool enabled) { m_Enabled = enabled; }
    const char* name() const { return m_Name; }
    // This listener as the receiver of its network client's reports.
    std::weak_ptr<AdNetworkReceiver> receiver() { return weak_from_this(); }

protected:
    ZOLTAdsProviderDelegate& delegate() const { return *m_Delegate; }
    // The readiness report, when enabled.
    void reportReadiness(bool ready);
    // "Rewarded Ads :: <name> Notification :: <text>".
    void logNotification(const std::string& text) const;

private:
    std::shared_ptr<ZOLTAdsProviderDelegate> m_Delegate;
    const char* m_Name;
    bool m_Enabled = true;
};

// The base of every bridge. Its own initWithDelegate and internalIsAdReady
// throw: every network overrides both.
class ZOLTAdsProviderBridgeImpl : public ZOLTAdsProviderBridge
{
public:
    virtual void initWithDelegate(const ZoltAdsProviderBridgeSetup& setup);
    bool internalIsAdReady() override;
    void update(bool enable, const std::string& provider) override;

    bool enabled() const { return m_Enabled; }
    const std::shared_ptr<ZOLTProvidersDelegate>& providerDelgate() const { return m_ProviderDelegate; }

protected:
    bool m_Enabled = true;
    std::shared_ptr<ZOLTProvidersDelegate> m_ProviderDelegate;
    std::shared_ptr<ZOLTAdsProviderDelegate> m_Delegate;
    std::weak_ptr<ZOLTRootViewController> m_ViewController;
};

template <class Bridge>
std::shared_ptr<Bridge> MakeZoltAdsProviderBridge(const ZoltAdsProviderBridgeSetup& setup)
{
    auto bridge = std::make_shared<Bridge>();
    bridge->initWithDelegate(setup);
    return bridge;
}

// The key when it is present: a text of length above zero.
std::optional<std::string> ZoltPresentKey(const ZOLTConfigurationRVFetcherHelper& keys, const char* name);
// "YES" or "NO".
inline const char* ZoltYesNo(bool value) { return value ? "YES" : "NO"; }
// A key's value as the log shows it: never in the clear.
std::string ZoltLoggableKey(const std::string& value);
