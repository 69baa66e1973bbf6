/*
 * Sends a purchase's price and currency to the native SDK through one named entry, and offers that
 * entry's slot to callers of NativeCalls.
 */
#include "Sdk/Scripts/IphoneZoltAppsFlyer.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "Sdk/Scripts/ZoltNativeCall.h"

namespace Brenvik::Plugins::ZOLT
{
namespace
{
ZoltNativeCall<void(const char*, const char*)> s_AttributionReportPurchase{"zoltAppsFlyerReportPurchase"};
ZoltNativeSlot* const kAttributionNativeCalls[] = {&s_AttributionReportPurchase};
} // namespace

void IphoneZoltAppsFlyer::ReportPurchase(Ref<System::String> price, Ref<System::String> currency)
{
    // The converted texts are temporaries that last until the end of this statement, so the
    // pointers must not be kept beyond the call.
    s_AttributionReportPurchase(NativeText(price).get(), NativeText(currency).get());
}

std::span<ZoltNativeSlot* const> IphoneZoltAppsFlyer::NativeCalls() { return kAttributionNativeCalls; }

void IphoneZoltAppsFlyer::DescribeScriptClass(ScriptRuntime::ClassBuilder<IphoneZoltAppsFlyer>& b)
{
    b.Name("Brenvik.Plugins.ZOLT", "IphoneZoltAppsFlyer")
        .Implements<IZoltAppsFlyer>()
        .Implements<IZoltService>()
        .Method<&IphoneZoltAppsFlyer::ReportPurchase>("ReportPurchase");
}
} // namespace Brenvik::Plugins::ZOLT
