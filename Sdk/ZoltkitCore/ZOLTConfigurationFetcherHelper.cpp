#include "Sdk/ZoltkitCore/ZOLTConfigurationFetcherHelper.h"

ZOLTConfigurationFetcherHelper::ZOLTConfigurationFetcherHelper(nlohmann::ordered_json local, std::string type,
                                                               ZOLTConfigurationFetcherDelegate* listener)
    : m_Local(std::move(local)), m_Type(std::move(type)), m_Listener(listener)
{
}

namespace
{
std::optional<std::string> TextUnder(const nlohmann::ordered_json& section, const std::string& key)
{
    if (!section.is_object())
        return std::nullopt;
    auto found = section.find(key);
    if (found == section.end() || !found->is_string())
        return std::nullopt;
    return found->get<std::string>();
}
} // namespace

std::optional<std::string> ZOLTConfigurationFetcherHelper::getString(const std::string& key) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (std::optional<std::string> server = TextUnder(m_Server, key))
        return server;
    return TextUnder(m_Local, key);
}

void ZOLTConfigurationFetcherHelper::configurationFetched(const nlohmann::ordered_json& server)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Server = server;
    }
    if (m_Listener)
        m_Listener->onConfigurationFetched(true);
}
