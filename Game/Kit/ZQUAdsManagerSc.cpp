/*
 * Reads and writes one stored integer under a shared key, with a static flag that saves the lookup
 * once it has been read as 1.
 */
#include "Game/Kit/ZQUAdsManagerSc.h"

#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"

namespace
{
Ref<System::String> NoAdsKey() { return System::String::New("NoAds"); }
} // namespace

bool ZQUAdsManagerSc::IsNoAds()
{
    // While the flag is false each call reads the store again, which is how a SetNoAds(true) shows
    // up without touching _noAds.
    if (!_noAds)
        _noAds = ZQUPlayerPrefsWrapperSc::GetValue(NoAdsKey(), 0) == 1;
    return _noAds;
}

void ZQUAdsManagerSc::SetNoAds(bool noads) { ZQUPlayerPrefsWrapperSc::SetValue(NoAdsKey(), noads ? 1 : 0); }

void ZQUAdsManagerSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZQUAdsManagerSc>& b)
{
    b.Name("", "ZQUAdsManagerSc")
        .StaticField("_noAds", &ZQUAdsManagerSc::_noAds, ScriptRuntime::kFieldPrivate)
        .Method<&ZQUAdsManagerSc::IsNoAds>("IsNoAds")
        .Method<&ZQUAdsManagerSc::SetNoAds>("SetNoAds");
}
