#include "Sdk/AppShelf/ZOLTAppShelfServer.h"

#include "Runtime/Base/StringFormat.h"
#include "Sdk/ZoltkitCore/ZOLTHttpConnector.h"

const char* ZoltDefaultAppShelfServerHost() { return RUVOV_ZOLT_APPSHELF_SERVER_HOST; }

ZOLTAppShelfServer::ZOLTAppShelfServer(const std::optional<std::string>& domain)
    : m_ServerDomain(domain && !domain->empty() ? *domain : ZoltDefaultAppShelfServerHost())
{
}

std::string ZOLTAppShelfServer::makeRequestUrl(const std::optional<std::string>& location, const std::string& appId,
                                               const std::string& store, const std::optional<std::string>& language,
                                               const std::string& orientation) const
{
    std::string url = Format("http://%s/app-shelf/?AppId=%s&store=%s&orientation=%s", m_ServerDomain.c_str(),
                             appId.c_str(), store.c_str(), orientation.c_str());
    if (location)
        url += Format("&location=%s", location->c_str());
    if (language)
        url += Format("&language=%s", language->c_str());
    return url;
}

std::optional<std::string> ZOLTAppShelfServer::getAppShelfConfigurationUrl(const std::optional<std::string>& location,
                                                                           const std::string& appId,
                                                                           const std::string& store,
                                                                           const std::optional<std::string>& language,
                                                                           const std::string& orientation) const
{
    return getAppShelfConfiguration(makeRequestUrl(location, appId, store, language, orientation));
}

std::optional<std::string> ZOLTAppShelfServer::getAppShelfConfiguration(const std::string& configurationUrl) const
{
    ZOLTHttpConnector connector;
    return connector.startSyncDownload(configurationUrl);
}
