/*
 * Answers whether a package is in the build by trying to read its version file through ZoltUtils;
 * the content is ignored. The named queries all end in IsPackageExist with a fixed package name.
 * No answer is cached, so each query reads the file again.
 */
#include "Sdk/Scripts/ZoltVersionsMgr.h"

#include <string>

#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Debug.h"
#include "Sdk/Scripts/ZoltUtils.h"

namespace Brenvik::Plugins::ZOLT
{
namespace
{
constexpr std::string_view kPackageSuffix = ".sdkpackage";

bool IsNamedPackageExist(const char* name) { return ZoltVersionsMgr::IsPackageExist(System::String::New(name)); }
} // namespace

bool ZoltVersionsMgr::IsPackageExist(Ref<System::String> pkgName)
{
    try
    {
        std::string name = pkgName->ToUTF8();
        const size_t cut = name.find(kPackageSuffix);
        // The name may come with or without the suffix: "ZOLTSplash" and "ZOLTSplash.sdkpackage"
        // both lead to "zolt/versions/ZOLTSplash.sdkpackage.version.txt". Text after the suffix is
        // dropped as well, and a name that starts with the suffix is left whole.
        if (cut != std::string::npos && cut > 0)
            name.resize(cut);
        const std::string file = "zolt/versions/" + name + std::string(kPackageSuffix) + ".version.txt";
        // Where the streaming assets are read by URL, this can block for up to kUrlReadSeconds,
        // and a timed-out or failed download looks the same as a package that is absent.
        return ZoltUtils::ReadStreamingAssetsFile(System::String::New(file)).Get() != nullptr;
    }
    catch (const ScriptRuntime::ScriptException& e)
    {
        DivivUvozev::Debug::LogException(e.GetException());
        return false;
    }
}

bool ZoltVersionsMgr::IsAppsFlyerInstalled() { return IsNamedPackageExist("ZOLTAppsFlyer"); }
bool ZoltVersionsMgr::IsGoogleAnalyticsInstalled() { return IsNamedPackageExist("ZOLTGoogleAnalytics"); }
// The package name must match the version file, not the method: here the short form GLD stands for
// "ZOLTGameLevelData".
bool ZoltVersionsMgr::IsGLDInstalled() { return IsNamedPackageExist("ZOLTGameLevelData"); }
bool ZoltVersionsMgr::IsMonetizationInstalled() { return IsNamedPackageExist("ZOLTMonetization"); }
bool ZoltVersionsMgr::IsSplashInstalled() { return IsNamedPackageExist("ZOLTSplash"); }
bool ZoltVersionsMgr::IsBannersInstalled() { return IsNamedPackageExist("ZOLTBanners"); }
bool ZoltVersionsMgr::IsRewardedAdsInstalled() { return IsNamedPackageExist("ZOLTRewardedAds"); }
bool ZoltVersionsMgr::IsYouTubeInstalled() { return IsNamedPackageExist("ZOLTYouTube"); }

void ZoltVersionsMgr::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltVersionsMgr>& b)
{
    b.Name("Brenvik.Plugins.ZOLT", "ZoltVersionsMgr")
        .Method<&ZoltVersionsMgr::IsPackageExist>("IsPackageExist")
        .Method<&ZoltVersionsMgr::IsAppsFlyerInstalled>("IsAppsFlyerInstalled")
        .Method<&ZoltVersionsMgr::IsGoogleAnalyticsInstalled>("IsGoogleAnalyticsInstalled")
        .Method<&ZoltVersionsMgr::IsGLDInstalled>("IsGLDInstalled")
        .Method<&ZoltVersionsMgr::IsMonetizationInstalled>("IsMonetizationInstalled")
        .Method<&ZoltVersionsMgr::IsSplashInstalled>("IsSplashInstalled")
        .Method<&ZoltVersionsMgr::IsBannersInstalled>("IsBannersInstalled")
        .Method<&ZoltVersionsMgr::IsRewardedAdsInstalled>("IsRewardedAdsInstalled")
        .Method<&ZoltVersionsMgr::IsYouTubeInstalled>("IsYouTubeInstalled");
}
} // namespace Brenvik::Plugins::ZOLT
