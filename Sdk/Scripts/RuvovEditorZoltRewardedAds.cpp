#include "Sdk/Scripts/RuvovEditorZoltRewardedAds.h"

#include <string>

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Debug.h"
#include "Sdk/Scripts/ZoltRewardedAdsButtons.h"
#include "Sdk/Scripts/ZoltRewardedAdsListnerService.h"

namespace Brenvik::Plugins::ZOLT
{
namespace
{
void LogEditorRewarded(const std::string& text) { DivivUvozev::Debug::Log(System::String::New(text)); }

const char* EditorBoolText(bool value) { return value ? "True" : "False"; }

Ref<ZoltBoolNotice> ClosedHandler(RuvovEditorZoltRewardedAds* ads)
{
    return ZoltBoolNotice::New<&RuvovEditorZoltRewardedAds::adClosed>(Ref<System::Object>(ads));
}
} // namespace

void RuvovEditorZoltRewardedAds::zoltStartedEvent() { LogEditorRewarded("RuvovEditorZoltRewardedAds zoltStartedEvent"); }

bool RuvovEditorZoltRewardedAds::Setup()
{
    LogEditorRewarded("RuvovEditorZoltRewardedAds::Setup ");
    return true;
}

bool RuvovEditorZoltRewardedAds::ShowAd()
{
    LogEditorRewarded("RuvovEditorZoltRewardedAds::ShowAd");
    ZoltRewardedAdsListnerService::InstanceOrRaise()->adDidClosedWithResultEvent += ClosedHandler(this);
    _isPlaying = true;
    ZoltRewardedAdsButtons::InstanceOrRaise()->Show();
    return true;
}

bool RuvovEditorZoltRewardedAds::IsAdReady()
{
    LogEditorRewarded("RuvovEditorZoltRewardedAds::IsAdReady");
    return true;
}

bool RuvovEditorZoltRewardedAds::IsAdPlaying()
{
    LogEditorRewarded(std::string("RuvovEditorZoltRewardedAds::IsAdPlaying ") + EditorBoolText(_isPlaying));
    return _isPlaying;
}

void RuvovEditorZoltRewardedAds::adClosed(bool rewarded)
{
    ZoltRewardedAdsListnerService::InstanceOrRaise()->adDidClosedWithResultEvent -= ClosedHandler(this);
    LogEditorRewarded(std::string("RuvovEditorZoltRewardedAds::adClosed ! rewarded: ") + EditorBoolText(rewarded));
    _isPlaying = false;
}

void RuvovEditorZoltRewardedAds::DescribeScriptClass(ScriptRuntime::ClassBuilder<RuvovEditorZoltRewardedAds>& b)
{
    using F = RuvovEditorZoltRewardedAds;
    b.Name("Brenvik.Plugins.ZOLT", "RuvovEditorZoltRewardedAds")
        .Implements<IZoltRewardedAds>()
        .Implements<IZoltService>()
        .Field("_isPlaying", &F::_isPlaying, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&F::Setup>("Setup")
        .Method<&F::ShowAd>("ShowAd")
        .Method<&F::IsAdReady>("IsAdReady")
        .Method<&F::IsAdPlaying>("IsAdPlaying")
        .Method<&F::zoltStartedEvent>("zoltStartedEvent")
        .Method<&F::adClosed>("adClosed");
}
} // namespace Brenvik::Plugins::ZOLT
