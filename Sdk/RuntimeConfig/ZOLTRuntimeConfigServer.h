#pragma once
// The bundle-location server of this SDK version: it has no server behind
// it and fails at once, inside the call, so the runtime configuration goes
// on to the fixed location.
#include "Sdk/ZoltkitCore/ZOLTConnector.h"

#include <memory>
#include <string>

class ZOLTRuntimeConfigServer
{
public:
    void getLatestBundleLocation(const std::string& appId, const std::string& appVer, const std::string& store,
                                 const std::shared_ptr<IZOLTConnectorDelegate>& delegate, ZOLTConnector& connector);
};
