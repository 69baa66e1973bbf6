#pragma once
// A service's view of its configuration: the server's value first, else the
// service's local section. The configuration fetcher hands the server
// section over when it arrives and then tells the listener.
#include <nlohmann/json.hpp>

#include <mutex>
#include <optional>
#include <string>

class ZOLTConfigurationFetcherDelegate
{
public:
    virtual ~ZOLTConfigurationFetcherDelegate() = default;
    virtual void onConfigurationFetched(bool fetched) = 0;
};

class ZOLTConfigurationFetcherHelper
{
public:
    ZOLTConfigurationFetcherHelper(nlohmann::ordered_json local, std::string type,
                                   ZOLTConfigurationFetcherDelegate* listener);

    // The text under the key; none when neither section holds a text there.
    std::optional<std::string> getString(const std::string& key) const;
    const std::string& type() const { return m_Type; }

    // From the configuration fetcher: the server's section for this type,
    // then the listener hears of it.
    void configurationFetched(const nlohmann::ordered_json& server);

private:
    nlohmann::ordered_json m_Local;
    nlohmann::ordered_json m_Server;
    std::string m_Type;
    ZOLTConfigurationFetcherDelegate* m_Listener;
    mutable std::mutex m_Mutex;
};
