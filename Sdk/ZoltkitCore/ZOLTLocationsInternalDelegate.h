#pragma once
// What the location services report to the locations manager. The first
// argument is the reporting service; the shelf's page reports with none.
// Any thread.
#include "Sdk/ZoltkitCore/ZoltkitError.h"

#include <optional>
#include <string>

class ZOLTService;

class ZOLTLocationsInternalDelegate
{
public:
    virtual ~ZOLTLocationsInternalDelegate() = default;
    virtual void onLocationLoaded(const ZOLTService* reporter, const std::optional<std::string>& location) = 0;
    virtual void onLocationFailed(const ZOLTService* reporter, const std::optional<std::string>& location,
                                  const std::optional<ZoltkitError>& error) = 0;
    virtual void onShown(const ZOLTService* reporter, const std::optional<std::string>& location) = 0;
    virtual void onClosed(const ZOLTService* reporter, const std::optional<std::string>& location) = 0;
};
