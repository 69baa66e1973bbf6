#pragma once
// Brenvik.Plugins.ZOLT.ZoltRewardedAdsButtons: stands in for the native
// rewarded-video screen where there is none: a ready toggle and a video
// marked as playing while it is shown. Its OnGUI draws the panel while it
// is visible; its buttons send the event system the notifications the
// native video would.
#include "Sdk/Scripts/ZoltSingleton.h"

namespace Brenvik::Plugins::ZOLT
{
class ZoltRewardedAdsButtons : public ZoltSingleton<ZoltRewardedAdsButtons>
{
public:
    bool _visible = false;
    bool _adIsReady = true;
    bool _adIsPlaying = false;

    void Show()
    {
        _visible = true;
        _adIsPlaying = true;
    }
    void Hide() { _visible = false; }
    bool AdIsReady() const { return _adIsReady; }
    bool AdIsPlaying() const { return _adIsPlaying; }
    void OnGUI();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ZoltRewardedAdsButtons>& b);
};
} // namespace Brenvik::Plugins::ZOLT
