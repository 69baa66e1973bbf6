#pragma once
// Brenvik.Plugins.ZOLT.IZoltBanners: the banner service. Declared only: no
// class of this program implements it, so the service manager finds none.
#include "Sdk/Scripts/IZoltService.h"
#include "Sdk/Scripts/ZoltInterface.h"

namespace Brenvik::Plugins::ZOLT
{
class IZoltBanners : public IZoltService
{
public:
    virtual void Hide() = 0;
    virtual bool Show() = 0;
    virtual float GetAdHeight() = 0;
    virtual bool IsBlockingViewNeeded() = 0;
    virtual bool IsActive() = 0;
    virtual bool IsAlignedToTop() = 0;
    virtual bool Setup() = 0;
    virtual InterfaceRef<IZoltBanners> GetImplementation() = 0;
};
} // namespace Brenvik::Plugins::ZOLT
