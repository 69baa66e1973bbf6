#pragma once
// The SDK's analytics channel as services and the bridge call it. The
// parameters are a JSON object (name -> value, in the order given), or
// none. Any thread.
#include "Sdk/ZoltkitCore/ZOLTService.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

using ZoltEventParams = std::optional<nlohmann::ordered_json>;

class ZOLTAnalytics : public ZOLTService
{
public:
    virtual void logEvent(const std::string& name, const ZoltEventParams& params, bool timed) = 0;
    virtual void endTimedEvent(const std::string& name, const ZoltEventParams& params) = 0;
};
