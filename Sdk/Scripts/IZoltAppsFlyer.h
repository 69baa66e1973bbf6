/*
 * Declares purchase reporting, with price and currency both passed as script texts, on top of the
 * start notice that a service takes from IZoltService.
 */
#pragma once
// Brenvik.Plugins.ZOLT.IZoltAppsFlyer: the install-attribution service.
#include "Platform/ScriptRuntime/String.h"
#include "Sdk/Scripts/IZoltService.h"
#include "Sdk/Scripts/ZoltInterface.h"

namespace Brenvik::Plugins::ZOLT
{
class IZoltAppsFlyer : public IZoltService
{
public:
    virtual void ReportPurchase(Ref<System::String> price, Ref<System::String> currency) = 0;
    virtual InterfaceRef<IZoltAppsFlyer> GetImplementation() = 0;
};
} // namespace Brenvik::Plugins::ZOLT
