/*
 * Holds what the network bridges and their listeners share: registration, gated readiness reports,
 * the on/off switch and the reading of keys. A concrete bridge fills in the aggregator and
 * listener pointers in its initWithDelegate, and update() relies on both.
 */
#include "Sdk/RewardedAds/ZOLTAdsProviderBridge.h"

#include "Runtime/Base/Assert.h"
#include "Sdk/RewardedAds/ZOLTAdsProviderDelegate.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"

#include <stdexcept>

namespace
{
// [[noreturn]] lets internalIsAdReady below end without returning a value.
[[noreturn]] void ThrowMustOverride(const char* operation)
{
    throw std::logic_error(std::string("You must override ") + operation + " in a subclass");
}
} // namespace

std::string ZoltLoggableKey(const std::string& value) { return LoggableValue("key", value); }

ZOLTProvidersDelegate::ZOLTProvidersDelegate(std::shared_ptr<ZOLTAdsProviderDelegate> delegate, const char* name)
    : m_Delegate(std::move(delegate)), m_Name(name)
{
    RUVOV_ASSERT(m_Delegate);
    m_Delegate->registerProvider(m_Name);
}

void ZOLTProvidersDelegate::reportReadiness(bool ready)
{
    if (!m_Enabled)
        return;
    if (ready)
        m_Delegate->adIsReady(m_Name);
    else
        m_Delegate->adIsNotReady(m_Name);
}

void ZOLTProvidersDelegate::logNotification(const std::string& text) const
{
    ZoltLogf("Rewarded Ads :: %s Notification :: %s", m_Name, text.c_str());
}

void ZOLTAdsProviderBridgeImpl::initWithDelegate(const ZoltAdsProviderBridgeSetup&)
{
    ThrowMustOverride("initWithDelegate:keys:rootViewController:");
}

bool ZOLTAdsProviderBridgeImpl::internalIsAdReady() { ThrowMustOverride("internalIsAdReady"); }

// Acts only on a change, so repeating a value reports nothing. It asks internalIsAdReady because
// isAdReady would answer no while the bridge is off, and it tells the aggregator directly, past
// the listener's gate.
void ZOLTAdsProviderBridgeImpl::update(bool enable, const std::string& provider)
{
    if (enable && !m_Enabled)
    {
        m_ProviderDelegate->setEnabled(true);
        if (internalIsAdReady())
            m_Delegate->adIsReady(provider);
        m_Enabled = true;
    }
    else if (!enable && m_Enabled)
    {
        if (internalIsAdReady())
            m_Delegate->adIsNotReady(provider);
        m_ProviderDelegate->setEnabled(false);
        m_Enabled = false;
    }
}

// An empty text counts as missing: "fyberAppId" set to "" gives nullopt, so it does not select
// Fyber.
std::optional<std::string> ZoltPresentKey(const ZOLTConfigurationRVFetcherHelper& keys, const char* name)
{
    std::optional<std::string> value = keys.getString(name);
    if (!value || value->empty())
        return std::nullopt;
    return value;
}
