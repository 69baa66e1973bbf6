#pragma once
// Brenvik.Plugins.ZOLT.IZoltSplash: the splash service. Declared only: no
// class of this program implements it, so the service manager finds none.
#include "Sdk/Scripts/IZoltService.h"
#include "Sdk/Scripts/ZoltInterface.h"

namespace Brenvik::Plugins::ZOLT
{
class IZoltSplash : public IZoltService
{
public:
    virtual bool SetupSplash() = 0;
    virtual InterfaceRef<IZoltSplash> GetImplementation() = 0;
};
} // namespace Brenvik::Plugins::ZOLT
