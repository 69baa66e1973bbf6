/*
 * Builds a plain http address from a host, the store name and the bundle identifier, downloads it
 * on the calling thread and logs the text as received. The download does not go through
 * parseConfiguration.
 */
#include "Sdk/LocationsManager/ZOLTLocationMgrServer.h"

#include "Platform/Application/PlatformUtilities.h"
#include "Runtime/Base/StringFormat.h"
#include "Sdk/ZoltkitCore/ZOLTHttpConnector.h"
#include "Sdk/ZoltkitCore/ZOLTServiceManager.h"
#include "Sdk/ZoltkitCore/ZoltLog.h"

std::string ZOLTLocationMgrServer::profileUrl(const std::string& host)
{
    return Format("http://%s/profile/%s/%s", host.c_str(), kZoltStore,
                  ReadInfoPlistString("CFBundleIdentifier").value_or("").c_str());
}

void ZOLTLocationMgrServer::getConfiguration(const std::string& host) const
{
    ZOLTHttpConnector connector;
    if (std::optional<std::string> data = connector.startSyncDownload(profileUrl(host)))
        ZoltLog(*data);
}

std::optional<ZoltJson> ZOLTLocationMgrServer::parseConfiguration(const std::string& data)
{
    // With the last argument false, malformed text gives a discarded value instead of an
    // exception.
    ZoltJson parsed = ZoltJson::parse(data, nullptr, false);
    if (parsed.is_discarded())
        return std::nullopt;
    return parsed;
}
