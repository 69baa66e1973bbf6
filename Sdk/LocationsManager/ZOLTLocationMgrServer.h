#pragma once
// The client of the SDK's location-profile endpoint: it fetches this
// application's profile and logs it; nothing in the SDK reads the answer.
// getConfiguration blocks the calling thread.
#include "Sdk/ZoltkitCore/ZoltServiceParams.h"

#include <optional>
#include <string>

class ZOLTLocationMgrServer
{
public:
    // "http://<host>/profile/apple/<bundle identifier>".
    static std::string profileUrl(const std::string& host);
    void getConfiguration(const std::string& host) const;
    void getDefaultConfiguration() const {}
    // The JSON value; none when the data is not JSON.
    static std::optional<ZoltJson> parseConfiguration(const std::string& data);
};
