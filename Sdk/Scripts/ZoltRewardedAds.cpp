/*
 * Chooses one implementation at construction and forwards the rewarded-video calls to it. The
 * implementation is asked first; ZOLTMgr's debug mode and the panel singleton come into play only
 * when it answers false. A successful Setup also brings up the listener that passes the video's
 * notices on to the game.
 */
#include "Sdk/Scripts/ZoltRewardedAds.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "Sdk/Scripts/IZoltServiceManager.h"
#include "Sdk/Scripts/IphoneZoltRewardedAds.h"
#include "Sdk/Scripts/RuvovEditorZoltRewardedAds.h"
#include "Sdk/Scripts/ZOLTMgr.h"
#include "Sdk/Scripts/ZoltFacadePlatform.h"
#include "Sdk/Scripts/ZoltRewardedAdsButtons.h"
#include "Sdk/Scripts/ZoltRewardedAdsListnerService.h"

namespace Brenvik::Plugins::ZOLT
{
namespace
{
bool RewardedDebugMode() { return ZOLTMgr::Instance()->DebugMode(); }
} // namespace

void ZoltRewardedAds::Construct()
{
    const ZoltFacadePlatform platform = ChooseZoltFacadePlatform("Platform not supported for ZoltRewardedAds.");
    // The manager is let go here, so the facade does not keep it alive.
    m_Manager = nullptr;
    if (platform == ZoltFacadePlatform::Editor)
        _impl = MakeRef<RuvovEditorZoltRewardedAds>();
    else
        _impl = MakeRef<IphoneZoltRewardedAds>();
}

bool ZoltRewardedAds::Setup()
{
    const bool ready = GetImplementation()->Setup();
    // Raises once the listener singleton has been destroyed, even though the implementation's own
    // set-up succeeded.
    if (ready)
        ZoltRewardedAdsListnerService::InstanceOrRaise();
    return ready;
}

bool ZoltRewardedAds::ShowAd()
{
    InterfaceRef<IZoltRewardedAds> impl = GetImplementation();
    // Opening the panel does not change the result: the implementation's ShowAd still runs and its
    // answer is returned, so a false can come back with the panel open.
    if (!impl->IsAdReady() && RewardedDebugMode())
        ZoltRewardedAdsButtons::InstanceOrRaise()->Show();
    return impl->ShowAd();
}

bool ZoltRewardedAds::IsAdReady()
{
    if (GetImplementation()->IsAdReady())
        return true;
    // The order matters: outside debug mode the panel is neither looked up nor created. A new
    // panel starts with _adIsReady true, so in debug mode this answers true until the toggle is
    // switched off.
    return RewardedDebugMode() && ZoltRewardedAdsButtons::InstanceOrRaise()->AdIsReady();
}

bool ZoltRewardedAds::IsAdPlaying()
{
    if (GetImplementation()->IsAdPlaying())
        return true;
    return RewardedDebugMode() && ZoltRewardedAdsButtons::InstanceOrRaise()->AdIsPlaying();
}

void ZoltRewardedAds::zoltStartedEvent() { GetImplementation()->zoltStartedEvent(); }

void ZoltRewardedAds::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltRewardedAds>& b)
{
    using F = ZoltRewardedAds;
    b.Name("Brenvik.Plugins.ZOLT", "ZoltRewardedAds")
        .Implements<IZoltRewardedAds>()
        .Implements<IZoltService>()
        .ConstructorOf<IZoltServiceManager>()
        .Constructor<&F::Construct>()
        .Field("_impl", &F::_impl, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Field("m_Manager", &F::m_Manager, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&F::Setup>("Setup")
        .Method<&F::ShowAd>("ShowAd")
        .Method<&F::IsAdReady>("IsAdReady")
        .Method<&F::IsAdPlaying>("IsAdPlaying")
        .Method<&F::zoltStartedEvent>("zoltStartedEvent");
}
} // namespace Brenvik::Plugins::ZOLT
