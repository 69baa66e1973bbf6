#pragma once
// A service's view of the configuration: the server configuration's value
// first (the service manager's fetcher), else the service's own section of
// the bundle configuration. Made with the listener it tells when a
// configuration arrives; the listener is never called once the helper is
// gone. Reads from any thread.
#include "Sdk/ZoltkitCore/ZOLTServices.h"

#include <memory>
#include <optional>
#include <string>

class ZOLTConfigurationFetcherHelper
{
public:
    // With the fetcher (none: local values only): registers the listener
    // when given, then the type.
    ZOLTConfigurationFetcherHelper(ZoltJson local, std::string type, ZOLTConfigurationFetcherDelegate* listener,
                                   std::shared_ptr<ZOLTConfigurationFetcher> fetcher);
    ~ZOLTConfigurationFetcherHelper();
    ZOLTConfigurationFetcherHelper(const ZOLTConfigurationFetcherHelper&) = delete;
    ZOLTConfigurationFetcherHelper& operator=(const ZOLTConfigurationFetcherHelper&) = delete;

    // The value, whatever its kind: the server's, else the local one; null for neither.
    ZoltJson getValue(const std::string& key) const;
    // The value when it is a text.
    std::optional<std::string> getString(const std::string& key) const;
    // The server's array, else the local value when it is an array; null otherwise.
    ZoltJson getArray(const std::string& key) const;
    // Neither value: the default; a text: equal to "yes" in any case; a JSON
    // boolean: itself; anything else false.
    bool getBool(const std::string& key, bool def) const;
    // The server's value only.
    ZoltJson getDictionary(const std::string& key) const;

    const std::string& type() const { return m_Type; }
    const ZoltJson& local() const { return m_Local; }

private:
    class ListenerSlot;
    ZoltJson m_Local;
    std::shared_ptr<ZOLTConfigurationFetcher> m_Fetcher;
    std::string m_Type;
    std::shared_ptr<ListenerSlot> m_Slot;
};

// The helper of the rewarded videos: type "rewardedAds"; getString looks in
// the server's sub-dictionary named by `type` first.
class ZOLTConfigurationRVFetcherHelper : public ZOLTConfigurationFetcherHelper
{
public:
    ZOLTConfigurationRVFetcherHelper(ZoltJson local, std::string type, ZOLTConfigurationFetcherDelegate* listener,
                                     std::shared_ptr<ZOLTConfigurationFetcher> fetcher);
    std::optional<std::string> getString(const std::string& key) const;

private:
    std::string m_SubType;
};

// The current service manager's fetcher; none without one.
std::shared_ptr<ZOLTConfigurationFetcher> CurrentZoltConfigurationFetcher();
// Whether a configuration value is true the way getBool reads it.
bool ZoltConfigurationBool(const ZoltJson& value);
