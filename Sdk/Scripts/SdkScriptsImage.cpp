#include "Sdk/Scripts/SdkScriptsImage.h"

#include "Platform/ScriptRuntime/Runtime.h"
#include "ScriptAPI/UIBase/ScriptInterface.h"
#include "Sdk/Scripts/IZoltAnalytics.h"
#include "Sdk/Scripts/Json.h"

namespace Brenvik::Plugins::ZOLT
{
ScriptRuntime::Image& SdkScriptsImage() { return ScriptRuntime::CreateImage("Brenvik.Plugins.ZOLT.dll"); }

void RegisterSdkScriptsImage()
{
    static const bool registered = [] {
        ScriptRuntime::Image& image = SdkScriptsImage();
        DivivUvozev::UI::RegisterInterface<IZoltAnalytics>(image, "Brenvik.Plugins.ZOLT", "IZoltAnalytics");
        ScriptRuntime::RegisterClass<Json>(image);
        return true;
    }();
    (void)registered;
}
} // namespace Brenvik::Plugins::ZOLT
