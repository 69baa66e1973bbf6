#include "Sdk/Scripts/SdkScriptsImage.h"

#include <span>

#include "Platform/ScriptRuntime/Generic.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "ScriptAPI/Core/EngineImage.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "Sdk/Scripts/ELANManager.h"
#include "Sdk/Scripts/IZoltAnalytics.h"
#include "Sdk/Scripts/IZoltServiceManager.h"
#include "Sdk/Scripts/IphoneZoltAnalytics.h"
#include "Sdk/Scripts/IphoneZoltAppLifeCycleManager.h"
#include "Sdk/Scripts/IphoneZoltAppShelf.h"
#include "Sdk/Scripts/IphoneZoltAppsFlyer.h"
#include "Sdk/Scripts/IphoneZoltGameLevelData.h"
#include "Sdk/Scripts/IphoneZoltLocationManagerService.h"
#include "Sdk/Scripts/IphoneZoltRewardedAds.h"
#include "Sdk/Scripts/IphoneZoltServiceMgr.h"
#include "Sdk/Scripts/Json.h"
#include "Sdk/Scripts/JsonFormatter.h"
#include "Sdk/Scripts/LocationMgrStatus.h"
#include "Sdk/Scripts/PlayerSettingsReader.h"
#include "Sdk/Scripts/PropertyListReader.h"
#include "Sdk/Scripts/RuvovEditorZoltAnalytics.h"
#include "Sdk/Scripts/RuvovEditorZoltAppLifeCycleManager.h"
#include "Sdk/Scripts/RuvovEditorZoltAppShelf.h"
#include "Sdk/Scripts/RuvovEditorZoltAppsFlyer.h"
#include "Sdk/Scripts/RuvovEditorZoltGameLevelData.h"
#include "Sdk/Scripts/RuvovEditorZoltLocationManagerService.h"
#include "Sdk/Scripts/RuvovEditorZoltRewardedAds.h"
#include "Sdk/Scripts/RuvovEditorZoltServiceMgr.h"
#include "Sdk/Scripts/ZOLTMgr.h"
#include "Sdk/Scripts/ZipUtil.h"
#include "Sdk/Scripts/ZoltAnalyticsService.h"
#include "Sdk/Scripts/ZoltAppLifeCycleManager.h"
#include "Sdk/Scripts/ZoltAppShelf.h"
#include "Sdk/Scripts/ZoltAppShelfListnerService.h"
#include "Sdk/Scripts/ZoltAppsFlyerService.h"
#include "Sdk/Scripts/ZoltBannersListnerService.h"
#include "Sdk/Scripts/ZoltEventSystem.h"
#include "Sdk/Scripts/ZoltGameLevelDataService.h"
#include "Sdk/Scripts/ZoltLocation.h"
#include "Sdk/Scripts/ZoltLocationDebugButtons.h"
#include "Sdk/Scripts/ZoltLocationListnerService.h"
#include "Sdk/Scripts/ZoltLocationManagerService.h"
#include "Sdk/Scripts/ZoltRewardedAds.h"
#include "Sdk/Scripts/ZoltRewardedAdsButtons.h"
#include "Sdk/Scripts/ZoltRewardedAdsListnerService.h"
#include "Sdk/Scripts/ZoltSerializedData.h"
#include "Sdk/Scripts/ZoltSettingsData.h"
#include "Sdk/Scripts/ZoltSingletonStatics.h"
#include "Sdk/Scripts/ZoltStartupListnerService.h"
#include "Sdk/Scripts/ZoltUtils.h"
#include "Sdk/Scripts/ZoltVersionsMgr.h"
#include "Sdk/Scripts/ZoltYouTubeListnerService.h"

namespace Brenvik::Plugins::ZOLT
{
namespace
{
constexpr const char* kSdkNamespace = "Brenvik.Plugins.ZOLT";

// The resume states as the enumeration's literal fields, in value order.
constexpr AppLifeCycleResumeState kResumeStateValues[] = {
    AppLifeCycleResumeState::ALCRS_NONE, AppLifeCycleResumeState::ALCRS_RESUME,
    AppLifeCycleResumeState::ALCRS_NEW_SESSION, AppLifeCycleResumeState::ALCRS_RESTART_APP};

constexpr LocationMgrStatus kLocationMgrStatusValues[] = {LocationMgrStatus::LMS_READY, LocationMgrStatus::LMS_NOT_READY,
                                                LocationMgrStatus::LMS_NOT_CONFIGURED};
const char* const kLocationMgrStatusNames[] = {"LMS_READY", "LMS_NOT_READY", "LMS_NOT_CONFIGURED"};

// An enumeration as its literal fields, in value order.
template <class E, class Name>
void RegisterSdkEnum(ScriptRuntime::Image& image, const char* name, std::span<const E> values, Name valueName)
{
    ScriptRuntime::ClassBuilder<E> b(image);
    b.Name(kSdkNamespace, name);
    for (const E& value : values)
        b.StaticField(valueName(value), &value, ScriptRuntime::kFieldPublic | ScriptRuntime::kFieldLiteral);
}

void RegisterSdkEnums(ScriptRuntime::Image& image)
{
    RegisterSdkEnum(image, "AppLifeCycleResumeState", std::span<const AppLifeCycleResumeState>(kResumeStateValues), &AppLifeCycleResumeStateName);
    RegisterSdkEnum(image, "ZoltLocation", ZoltLocationValues(), &ZoltLocationName);
    RegisterSdkEnum(image, "LocationMgrStatus", std::span<const LocationMgrStatus>(kLocationMgrStatusValues),
                    [](LocationMgrStatus status) { return kLocationMgrStatusNames[static_cast<int>(status)]; });
}

// A service interface: it extends IZoltService.
template <class I>
void RegisterServiceInterface(ScriptRuntime::Image& image, const char* name)
{
    ScriptRuntime::ClassBuilder<I>(image).Name(kSdkNamespace, name).Interface().template Implements<IZoltService>();
}
} // namespace

ScriptRuntime::Image& SdkScriptsImage() { return ScriptRuntime::CreateImage("Brenvik.Plugins.ZOLT.dll"); }

void RegisterSdkScriptsImage()
{
    // The statics go back to their first state at each start and stop of the engine.
    DivivUvozev::AddEngineImageReset(&ResetSdkScriptsStatics);
    // The first interface's shell, kept by the runtime's state, says whether this ran.
    if (ScriptRuntime::ClassOf<IZoltService>()->registered)
        return;
    ScriptRuntime::Image& image = SdkScriptsImage();
    RegisterSdkEnums(image);
    ScriptRuntime::ClassBuilder<IZoltService>(image).Name(kSdkNamespace, "IZoltService").Interface();
    ScriptRuntime::ClassBuilder<IZoltServiceManager>(image).Name(kSdkNamespace, "IZoltServiceManager").Interface();
    RegisterServiceInterface<IZoltAnalytics>(image, "IZoltAnalytics");
    RegisterServiceInterface<IZoltAppLifeCycleManager>(image, "IZoltAppLifeCycleManager");
    RegisterServiceInterface<IZoltAppsFlyer>(image, "IZoltAppsFlyer");
    RegisterServiceInterface<IZoltGameLevelData>(image, "IZoltGameLevelData");
    RegisterServiceInterface<IZoltAppShelf>(image, "IZoltAppShelf");
    RegisterServiceInterface<IZoltLocationManagerService>(image, "IZoltLocationManagerService");
    RegisterServiceInterface<IZoltRewardedAds>(image, "IZoltRewardedAds");
    RegisterServiceInterface<IZoltSplash>(image, "IZoltSplash");
    RegisterServiceInterface<IZoltYouTube>(image, "IZoltYouTube");
    RegisterServiceInterface<IZoltBanners>(image, "IZoltBanners");
    ScriptRuntime::DescribeGenericDefinition(ZoltSingletonStatics::Definition(), image, "Brenvik.Plugins.ZOLT",
                                             "ZoltSingleton`1", ScriptRuntime::ClassOf<DivivUvozev::MonoBehaviour>());
    ScriptRuntime::RegisterClass<Json>(image);
    ScriptRuntime::RegisterClass<JsonFormatter>(image);
    ScriptRuntime::RegisterClass<ZoltUtils>(image);
    ScriptRuntime::RegisterClass<ZoltVersionsMgr>(image);
    ScriptRuntime::RegisterClass<PlayerSettingsReader>(image);
    ScriptRuntime::RegisterClass<PropertyListReader>(image);
    ScriptRuntime::RegisterClass<ZipUtil>(image);
    ScriptRuntime::RegisterClass<ZoltSettingsData>(image);
    ScriptRuntime::RegisterClass<ZoltSerializedData>(image);
    ScriptRuntime::RegisterClass<ZoltEventSystem>(image);
    ScriptRuntime::RegisterClass<ZoltStartupListnerService>(image);
    ScriptRuntime::RegisterClass<ZoltAppShelfListnerService>(image);
    ScriptRuntime::RegisterClass<ZoltBannersListnerService>(image);
    ScriptRuntime::RegisterClass<ZoltLocationListnerService>(image);
    ScriptRuntime::RegisterClass<ZoltRewardedAdsListnerService>(image);
    ScriptRuntime::RegisterClass<ZoltYouTubeListnerService>(image);
    ScriptRuntime::RegisterClass<ZoltLocationDebugButtons>(image);
    ScriptRuntime::RegisterClass<ZoltRewardedAdsButtons>(image);
    ScriptRuntime::RegisterClass<ZOLTMgr>(image);
    ScriptRuntime::RegisterClass<IphoneZoltServiceMgr>(image);
    ScriptRuntime::RegisterClass<RuvovEditorZoltServiceMgr>(image);
    ScriptRuntime::RegisterClass<ZoltAppLifeCycleManager>(image);
    ScriptRuntime::RegisterClass<IphoneZoltAppLifeCycleManager>(image);
    ScriptRuntime::RegisterClass<RuvovEditorZoltAppLifeCycleManager>(image);
    ScriptRuntime::RegisterClass<ZoltAppsFlyerService>(image);
    ScriptRuntime::RegisterClass<IphoneZoltAppsFlyer>(image);
    ScriptRuntime::RegisterClass<RuvovEditorZoltAppsFlyer>(image);
    ScriptRuntime::RegisterClass<ZoltGameLevelDataService>(image);
    ScriptRuntime::RegisterClass<IphoneZoltGameLevelData>(image);
    ScriptRuntime::RegisterClass<RuvovEditorZoltGameLevelData>(image);
    ScriptRuntime::RegisterClass<ZoltLocationManagerService>(image);
    ScriptRuntime::RegisterClass<IphoneZoltLocationManagerService>(image);
    ScriptRuntime::RegisterClass<RuvovEditorZoltLocationManagerService>(image);
    ScriptRuntime::RegisterClass<ZoltAppShelf>(image);
    ScriptRuntime::RegisterClass<IphoneZoltAppShelf>(image);
    ScriptRuntime::RegisterClass<RuvovEditorZoltAppShelf>(image);
    ScriptRuntime::RegisterClass<ZoltAnalyticsService>(image);
    ScriptRuntime::RegisterClass<IphoneZoltAnalytics>(image);
    ScriptRuntime::RegisterClass<RuvovEditorZoltAnalytics>(image);
    ScriptRuntime::RegisterClass<ZoltRewardedAds>(image);
    ScriptRuntime::RegisterClass<IphoneZoltRewardedAds>(image);
    ScriptRuntime::RegisterClass<RuvovEditorZoltRewardedAds>(image);
    ScriptRuntime::RegisterClass<ELANManager>(image);
}

void ResetSdkScriptsStatics()
{
    ZOLTMgr::ResetStatics();
    ZoltSingletonStatics::ResetAll();
    ZoltEventSystem::ResetStatics();
    ZoltSettingsData::ResetStatics();
    ZoltSerializedData::ResetStatics();
    ZoltUtils::ResetStatics();
    PlayerSettingsReader::ResetStatics();
}
} // namespace Brenvik::Plugins::ZOLT
