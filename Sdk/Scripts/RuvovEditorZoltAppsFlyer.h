/*
 * Declares an attribution service that is its own implementation and needs no work when the SDK
 * starts.
 */
#pragma once
// Brenvik.Plugins.ZOLT.RuvovEditorZoltAppsFlyer: purchase reports logged in the editor.
#include "Sdk/Scripts/IZoltAppsFlyer.h"

namespace Brenvik::Plugins::ZOLT
{
class RuvovEditorZoltAppsFlyer : public System::Object, public IZoltAppsFlyer
{
public:
    void ReportPurchase(Ref<System::String> price, Ref<System::String> currency) override;
    InterfaceRef<IZoltAppsFlyer> GetImplementation() override
    {
        // Wraps this same object, so calls through the returned interface reach the logging
        // ReportPurchase above.
        return InterfaceRef<IZoltAppsFlyer>(Ref<System::Object>(this));
    }
    void zoltStartedEvent() override {}

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<RuvovEditorZoltAppsFlyer>& b);
};
} // namespace Brenvik::Plugins::ZOLT
