#pragma once
// Brenvik.Plugins.ZOLT.ZoltVersionsMgr: whether an SDK package is part of
// the build, judged by its version file "zolt/versions/<package>
// .sdkpackage.version.txt" among the streaming assets (empty counts).
#include "Platform/ScriptRuntime/String.h"

namespace Brenvik::Plugins::ZOLT
{
class ZoltVersionsMgr : public System::Object
{
public:
    static bool IsPackageExist(Ref<System::String> pkgName);

    static bool IsAppsFlyerInstalled();
    static bool IsGoogleAnalyticsInstalled();
    static bool IsGLDInstalled();
    static bool IsMonetizationInstalled();
    static bool IsSplashInstalled();
    static bool IsBannersInstalled();
    static bool IsRewardedAdsInstalled();
    static bool IsYouTubeInstalled();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltVersionsMgr>& b);
};
} // namespace Brenvik::Plugins::ZOLT
