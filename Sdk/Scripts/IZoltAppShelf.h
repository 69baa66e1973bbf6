#pragma once
// Brenvik.Plugins.ZOLT.IZoltAppShelf: the cross-promotion shelf, as the service manager sets it up.
#include "Sdk/Scripts/IZoltService.h"

namespace Brenvik::Plugins::ZOLT
{
class IZoltAppShelf : public IZoltService
{
public:
    virtual bool Setup() = 0;
};
} // namespace Brenvik::Plugins::ZOLT
