/*
 * Reports a purchase by writing one line to the debug log; nothing is sent from here.
 */
#include "Sdk/Scripts/RuvovEditorZoltAppsFlyer.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Debug.h"

namespace Brenvik::Plugins::ZOLT
{
void RuvovEditorZoltAppsFlyer::ReportPurchase(Ref<System::String> price, Ref<System::String> currency)
{
    // Price and currency are joined as the texts they came in, with no parsing or rounding: "4.99"
    // and "EUR" give "Reporting purchase of 4.99 EUR to the attribution service".
    DivivUvozev::Debug::Log(System::String::New("Reporting purchase of " + ScriptRuntime::ToUTF8(price.Get()) + " " +
                                                ScriptRuntime::ToUTF8(currency.Get()) + " to the attribution service"));
}

void RuvovEditorZoltAppsFlyer::DescribeScriptClass(ScriptRuntime::ClassBuilder<RuvovEditorZoltAppsFlyer>& b)
{
    b.Name("Brenvik.Plugins.ZOLT", "RuvovEditorZoltAppsFlyer")
        .Implements<IZoltAppsFlyer>()
        .Implements<IZoltService>()
        .Method<&RuvovEditorZoltAppsFlyer::ReportPurchase>("ReportPurchase");
}
} // namespace Brenvik::Plugins::ZOLT
