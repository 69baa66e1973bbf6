/*
 * Registers the example behaviours in a script image of their own, once per runtime state. The
 * SDK's image is registered first, then a check on one class decides whether the rest is already
 * done.
 */
#include "Sdk/Scripts/Examples/SdkExamplesImage.h"

#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Sdk/Scripts/Examples/AppsFlyerDemoScript.h"
#include "Sdk/Scripts/Examples/DemoAppShelf.h"
#include "Sdk/Scripts/Examples/DemoRewardedAds.h"
#include "Sdk/Scripts/Examples/DemoZoltGldScript.h"
#include "Sdk/Scripts/Examples/DemoZoltScript.h"
#include "Sdk/Scripts/Examples/ZOLTAnalyticsDemo.h"
#include "Sdk/Scripts/Examples/ZOLTWrapperExample.h"
#include "Sdk/Scripts/SdkScriptsImage.h"
#include "Sdk/Scripts/ZoltSingletonStatics.h"

namespace Brenvik::Plugins::ZOLT::Examples
{
void RegisterSdkExamplesImage(ScriptRuntime::Image&)
{
    // Runs on every call, ahead of the check.
    RegisterSdkScriptsImage();
    // The first class's shell, kept by the runtime's state, says whether this ran.
    if (ScriptRuntime::ClassOf<AppsFlyerDemoScript>()->registered)
        return;
    ScriptRuntime::Image& image = ScriptRuntime::CreateImage("Brenvik.Plugins.ZOLT.Examples.dll");
    // This class doubles as the marker tested above, so it has to stay registered here.
    ScriptRuntime::RegisterClass<AppsFlyerDemoScript>(image);
    ScriptRuntime::RegisterClass<DemoZoltGldScript>(image);
    ScriptRuntime::RegisterClass<DemoAppShelf>(image);
    ScriptRuntime::RegisterClass<ZOLTAnalyticsDemo>(image);
    ScriptRuntime::RegisterClass<DemoZoltScript>(image);
    ScriptRuntime::RegisterClass<DemoRewardedAds>(image);
    ScriptRuntime::RegisterClass<ZOLTWrapperExample>(image);
    // The static reference would otherwise hold its audio source past a reset. Being after the
    // early return, the reset is added together with the image and not on repeated calls.
    ZoltSingletonStatics::AddReset([] { DemoAppShelf::_as = nullptr; });
}
} // namespace Brenvik::Plugins::ZOLT::Examples
