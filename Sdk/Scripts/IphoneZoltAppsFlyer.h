/*
 * Declares the phone's purchase reporter, which serves as its own implementation and does nothing
 * when the start event arrives.
 */
#pragma once
// Brenvik.Plugins.ZOLT.IphoneZoltAppsFlyer: purchase reports to the native SDK.
#include <span>

#include "Sdk/Scripts/IZoltAppsFlyer.h"

namespace Brenvik::Plugins::ZOLT
{
// A forward declaration is enough, since the span below holds only pointers to slots.
class ZoltNativeSlot;

class IphoneZoltAppsFlyer : public System::Object, public IZoltAppsFlyer
{
public:
    void ReportPurchase(Ref<System::String> price, Ref<System::String> currency) override;
    InterfaceRef<IZoltAppsFlyer> GetImplementation() override
    {
        return InterfaceRef<IZoltAppsFlyer>(Ref<System::Object>(this));
    }
    void zoltStartedEvent() override {}

    static std::span<ZoltNativeSlot* const> NativeCalls();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<IphoneZoltAppsFlyer>& b);
};
} // namespace Brenvik::Plugins::ZOLT
