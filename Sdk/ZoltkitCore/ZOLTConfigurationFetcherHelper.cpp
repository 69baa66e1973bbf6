/*
 * Answers configuration lookups by asking the server's fetcher first and falling back to the local
 * section. The constructor registers a small forwarding slot with the fetcher, and the destructor
 * cuts it off, so a late fetch cannot reach a listener that is gone. The rewarded-ads variant adds
 * one more place to look, a server section of its own, ahead of both. Without a fetcher only local
 * values are used and no listener is called.
 */
#include "Sdk/ZoltkitCore/ZOLTConfigurationFetcherHelper.h"

#include "Runtime/Base/StringUtility.h"
#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"

#include <algorithm>
#include <cctype>
#include <mutex>

// What the fetcher is handed (it holds it weakly): forwards to the listener
// until the helper goes, even while a fetch in progress still holds it.
class ZOLTConfigurationFetcherHelper::ListenerSlot : public ZOLTConfigurationFetcherDelegate
{
public:
    explicit ListenerSlot(ZOLTConfigurationFetcherDelegate* listener) : m_Listener(listener) {}
    void onConfigurationFetched(bool fetched) override
    {
        // The lock is held during the call, so detach returns only after a running callback has
        // finished. For the same reason a listener must not destroy its helper from inside the
        // callback: detach would lock the same mutex again.
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Listener)
            m_Listener->onConfigurationFetched(fetched);
    }
    void detach()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Listener = nullptr;
    }

private:
    std::mutex m_Mutex;
    ZOLTConfigurationFetcherDelegate* m_Listener;
};

namespace
{
ZoltJson LocalValue(const ZoltJson& section, const std::string& key)
{
    if (!section.is_object())
        return nullptr;
    auto found = section.find(key);
    return found == section.end() ? ZoltJson() : *found;
}
} // namespace

// Only a JSON true or the text "yes" in any letter case is true; "true", "1" and the number 1 are
// all false.
bool ZoltConfigurationBool(const ZoltJson& value)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (!value.is_string())
        return false;
    return ToLowerAscii(value.get<std::string>()) == "yes";
}

std::shared_ptr<ZOLTConfigurationFetcher> CurrentZoltConfigurationFetcher()
{
    ZOLTServiceManager* manager = ZOLTServiceManager::instance();
    return manager ? manager->configurationFetcher() : nullptr;
}

ZOLTConfigurationFetcherHelper::ZOLTConfigurationFetcherHelper(ZoltJson local, std::string type,
                                                               ZOLTConfigurationFetcherDelegate* listener,
                                                               std::shared_ptr<ZOLTConfigurationFetcher> fetcher)
    : m_Local(std::move(local)), m_Fetcher(std::move(fetcher)), m_Type(std::move(type))
{
    if (!m_Fetcher)
        return;
    if (listener)
    {
        // The helper has to keep this pointer, since the fetcher's weak one would expire at once
        // without it.
        m_Slot = std::make_shared<ListenerSlot>(listener);
        m_Fetcher->addConfigurationFetcherDelegate(m_Slot);
    }
    m_Fetcher->addConfigurationType(m_Type);
}

ZOLTConfigurationFetcherHelper::~ZOLTConfigurationFetcherHelper()
{
    if (m_Slot)
        m_Slot->detach();
}

// A server value of any type but null hides the local one. If the server holds a number and the
// section a text, getString finds no string and returns none rather than the local text.
ZoltJson ZOLTConfigurationFetcherHelper::getValue(const std::string& key) const
{
    ZoltJson server = m_Fetcher ? m_Fetcher->getString(key) : ZoltJson();
    return server.is_null() ? LocalValue(m_Local, key) : server;
}

std::optional<std::string> ZOLTConfigurationFetcherHelper::getString(const std::string& key) const
{
    ZoltJson value = getValue(key);
    if (!value.is_string())
        return std::nullopt;
    return value.get<std::string>();
}

ZoltJson ZOLTConfigurationFetcherHelper::getArray(const std::string& key) const
{
    ZoltJson server = m_Fetcher ? m_Fetcher->getArray(key) : ZoltJson();
    if (!server.is_null())
        return server;
    ZoltJson local = LocalValue(m_Local, key);
    // A local value that is not an array is treated as missing, so callers get an array or null
    // from the section.
    return local.is_array() ? local : ZoltJson();
}

bool ZOLTConfigurationFetcherHelper::getBool(const std::string& key, bool def) const
{
    ZoltJson value = getValue(key);
    // The default applies only when neither side has the key; a value that is present but not
    // recognised gives false even if def is true.
    return value.is_null() ? def : ZoltConfigurationBool(value);
}

// There is no local fallback here: without a fetcher the result is null.
ZoltJson ZOLTConfigurationFetcherHelper::getDictionary(const std::string& key) const
{
    return m_Fetcher ? m_Fetcher->getDictionary(key) : ZoltJson();
}

// The fetcher is always asked for the "rewardedAds" type; the caller's type only names the section
// inside it that getString searches first.
ZOLTConfigurationRVFetcherHelper::ZOLTConfigurationRVFetcherHelper(ZoltJson local, std::string type,
                                                                   ZOLTConfigurationFetcherDelegate* listener,
                                                                   std::shared_ptr<ZOLTConfigurationFetcher> fetcher)
    : ZOLTConfigurationFetcherHelper(std::move(local), "rewardedAds", listener, std::move(fetcher)),
      m_SubType(std::move(type))
{
}

std::optional<std::string> ZOLTConfigurationRVFetcherHelper::getString(const std::string& key) const
{
    ZoltJson section = getDictionary(m_SubType);
    if (section.is_object())
    {
        auto found = section.find(key);
        // A missing or non-string entry falls through to the general lookup, so a section needs to
        // hold only the keys it overrides.
        if (found != section.end() && found->is_string())
            return found->get<std::string>();
    }
    return ZOLTConfigurationFetcherHelper::getString(key);
}
