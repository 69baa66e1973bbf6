#pragma once
// DemoRewardedAds: a button that shows a rewarded video when one is ready
// and logs the video's events.
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "Sdk/Scripts/IZoltRewardedAds.h"
#include "Sdk/Scripts/ZoltInterface.h"

class DemoRewardedAds : public DivivUvozev::MonoBehaviour
{
public:
    Brenvik::Plugins::ZOLT::InterfaceRef<Brenvik::Plugins::ZOLT::IZoltRewardedAds> _rewardedAdsService;

    void Awake();
    void OnMouseDown();
    void OnMouseUp();
    void Show();
    bool IsAdReady();
    bool IsAdPlaying();

    void adIsReady();
    void adIsNotReady();
    void adWillShow();
    void adDidClose(bool rewarded);
    void adShouldReward();
    void adShouldNotReward();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DemoRewardedAds>& b);
};
