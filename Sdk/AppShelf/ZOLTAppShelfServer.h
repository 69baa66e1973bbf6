#pragma once
// The client of the shelf server: for one application, store, orientation,
// location and language it answers the URL of the location's current
// content description, which also stamps the installed content's version.
// Both downloads block the calling (refresh) thread and never report errors.
#include <optional>
#include <string>

// The shelf server's host when the configuration names none.
const char* ZoltDefaultAppShelfServerHost();

class ZOLTAppShelfServer
{
public:
    // Empty or none: the default host.
    explicit ZOLTAppShelfServer(const std::optional<std::string>& domain);

    // "http://<host>/app-shelf/?AppId=..&store=..&orientation=..[&location=..][&language=..]",
    // the values inserted as they are.
    std::string makeRequestUrl(const std::optional<std::string>& location, const std::string& appId,
                               const std::string& store, const std::optional<std::string>& language,
                               const std::string& orientation) const;
    // The answer's body; none when nothing came back.
    std::optional<std::string> getAppShelfConfigurationUrl(const std::optional<std::string>& location,
                                                           const std::string& appId, const std::string& store,
                                                           const std::optional<std::string>& language,
                                                           const std::string& orientation) const;
    std::optional<std::string> getAppShelfConfiguration(const std::string& configurationUrl) const;

    const std::string& serverDomain() const { return m_ServerDomain; }
    void setServerDomain(std::string domain) { m_ServerDomain = std::move(domain); }

private:
    std::string m_ServerDomain;
};
