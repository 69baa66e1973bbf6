#pragma once
// Brenvik.Plugins.ZOLT.ZoltAppsFlyerService: the public install-attribution
// facade; purchase reports go to the platform's implementation.
#include "Sdk/Scripts/IZoltAppsFlyer.h"

namespace Brenvik::Plugins::ZOLT
{
class ZoltAppsFlyerService : public System::Object, public IZoltAppsFlyer
{
public:
    // Raises for a null manager or an unsupported platform.
    explicit ZoltAppsFlyerService(Ref<System::Object> sm) : m_Manager(std::move(sm)) {}

    void ReportPurchase(Ref<System::String> price, Ref<System::String> currency) override;
    InterfaceRef<IZoltAppsFlyer> GetImplementation() override { return InterfaceRef<IZoltAppsFlyer>(_impl); }
    void zoltStartedEvent() override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltAppsFlyerService>& b);

    Ref<System::Object> _impl;

private:
    void Construct();
    Ref<System::Object> m_Manager;  // only checked while constructing
};
} // namespace Brenvik::Plugins::ZOLT
