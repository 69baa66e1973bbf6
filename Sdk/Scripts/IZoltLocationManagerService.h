#pragma once
// Brenvik.Plugins.ZOLT.IZoltLocationManagerService: the locations (interstitial places), as the service manager sets it up.
#include "Sdk/Scripts/IZoltService.h"

namespace Brenvik::Plugins::ZOLT
{
class IZoltLocationManagerService : public IZoltService
{
public:
    virtual bool Setup() = 0;
};
} // namespace Brenvik::Plugins::ZOLT
