#pragma once
// Brenvik.Plugins.ZOLT.IZoltAppShelf: the cross-promotion shelf.
#include "Platform/ScriptRuntime/String.h"
#include "Sdk/Scripts/IZoltService.h"
#include "Sdk/Scripts/ZoltInterface.h"

namespace Brenvik::Plugins::ZOLT
{
class IZoltAppShelf : public IZoltService
{
public:
    virtual bool Setup() = 0;
    // False, sending nothing, when the location is not ready.
    virtual bool Show(Ref<System::String> location) = 0;
    virtual void Close() = 0;
    virtual bool IsLocationReady(Ref<System::String> location) = 0;
    virtual InterfaceRef<IZoltAppShelf> GetImplementation() = 0;
};
} // namespace Brenvik::Plugins::ZOLT
