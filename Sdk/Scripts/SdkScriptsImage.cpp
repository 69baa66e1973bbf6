#include "Sdk/Scripts/SdkScriptsImage.h"

#include "Platform/ScriptRuntime/Generic.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Sdk/Scripts/IZoltAnalytics.h"
#include "Sdk/Scripts/Json.h"
#include "Sdk/Scripts/JsonFormatter.h"
#include "Sdk/Scripts/PlayerSettingsReader.h"
#include "Sdk/Scripts/PropertyListReader.h"
#include "Sdk/Scripts/ZoltSingletonStatics.h"
#include "Sdk/Scripts/ZoltUtils.h"
#include "Sdk/Scripts/ZoltVersionsMgr.h"

namespace Brenvik::Plugins::ZOLT
{
ScriptRuntime::Image& SdkScriptsImage() { return ScriptRuntime::CreateImage("Brenvik.Plugins.ZOLT.dll"); }

void RegisterSdkScriptsImage()
{
    static const bool registered = [] {
        ScriptRuntime::Image& image = SdkScriptsImage();
        ScriptRuntime::ClassBuilder<IZoltAnalytics>(image).Name("Brenvik.Plugins.ZOLT", "IZoltAnalytics").Interface();
        ScriptRuntime::DescribeGenericDefinition(ZoltSingletonStatics::Definition(), image, "Brenvik.Plugins.ZOLT",
                                                 "ZoltSingleton`1", ScriptRuntime::ClassOf<DivivUvozev::MonoBehaviour>());
        ScriptRuntime::RegisterClass<Json>(image);
        ScriptRuntime::RegisterClass<JsonFormatter>(image);
        ScriptRuntime::RegisterClass<ZoltUtils>(image);
        ScriptRuntime::RegisterClass<ZoltVersionsMgr>(image);
        ScriptRuntime::RegisterClass<PlayerSettingsReader>(image);
        ScriptRuntime::RegisterClass<PropertyListReader>(image);
        return true;
    }();
    (void)registered;
}

void ResetSdkScriptsStatics()
{
    ZoltSingletonStatics::ResetAll();
    ZoltUtils::ResetStatics();
    PlayerSettingsReader::ResetStatics();
}
} // namespace Brenvik::Plugins::ZOLT
