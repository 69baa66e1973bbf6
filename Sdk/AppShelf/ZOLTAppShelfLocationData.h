#pragma once
// One location during a shelf refresh: its identifier (none for the whole
// shelf), the URL of its content description, and whether that URL is the
// one installed. Folders, user-defaults keys and logs use locationName.
#include <optional>
#include <string>

inline constexpr const char* kZoltNullLocation = "nullLocation";

class ZOLTAppShelfLocationData
{
public:
    ZOLTAppShelfLocationData(std::optional<std::string> location, std::string configurationUrl, bool exists)
        : m_Exists(exists), m_Mylocation(std::move(location)), m_ConfigurationUrl(std::move(configurationUrl))
    {
    }

    std::string locationName() const { return m_Mylocation.value_or(kZoltNullLocation); }
    bool exists() const { return m_Exists; }
    void setExists(bool exists) { m_Exists = exists; }
    const std::optional<std::string>& mylocation() const { return m_Mylocation; }
    const std::string& configurationUrl() const { return m_ConfigurationUrl; }

private:
    bool m_Exists;
    std::optional<std::string> m_Mylocation;
    std::string m_ConfigurationUrl;
};
