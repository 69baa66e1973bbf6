#pragma once
// Brenvik.Plugins.ZOLT.IZoltLocationManagerService: shows an interstitial
// (or the shelf) at a named place of the game's flow.
#include "Platform/ScriptRuntime/String.h"
#include "Sdk/Scripts/IZoltService.h"
#include "Sdk/Scripts/LocationMgrStatus.h"
#include "Sdk/Scripts/ZoltInterface.h"
#include "Sdk/Scripts/ZoltLocation.h"

namespace Brenvik::Plugins::ZOLT
{
class IZoltLocationManagerService : public IZoltService
{
public:
    virtual bool Setup() = 0;
    virtual LocationMgrStatus Show(ZoltLocation location) = 0;
    virtual LocationMgrStatus Show(Ref<System::String> location) = 0;
    virtual InterfaceRef<IZoltLocationManagerService> GetImplementation() = 0;
};
} // namespace Brenvik::Plugins::ZOLT
