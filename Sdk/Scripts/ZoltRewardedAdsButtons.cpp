#include "Sdk/Scripts/ZoltRewardedAdsButtons.h"

#include "Platform/ScriptRuntime/Registration.h"

namespace Brenvik::Plugins::ZOLT
{
void ZoltRewardedAdsButtons::DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltRewardedAdsButtons>& b)
{
    using P = ZoltRewardedAdsButtons;
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("Brenvik.Plugins.ZOLT", "ZoltRewardedAdsButtons")
        .Base<ZoltSingleton<ZoltRewardedAdsButtons>>()
        .Field("_visible", &P::_visible, kept)
        .Field("_adIsReady", &P::_adIsReady, kept)
        .Field("_adIsPlaying", &P::_adIsPlaying, kept)
        .Method<&P::Show>("Show")
        .Method<&P::Hide>("Hide")
        .Method<&P::AdIsReady>("get_AdIsReady")
        .Method<&P::AdIsPlaying>("get_AdIsPlaying");
}
} // namespace Brenvik::Plugins::ZOLT
