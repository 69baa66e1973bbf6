/*
 * Shows a rewarded video from a button press and logs how it went. Awake subscribes to the video
 * events and fetches the service after a successful setup. A press goes through Show, which
 * fetches the service if it is still empty and asks for the ad when one is ready. The outcome
 * comes back later through the event handlers, not from Show.
 */
#include "Sdk/Scripts/Examples/DemoRewardedAds.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "Sdk/Scripts/Examples/ExampleLog.h"
#include "Sdk/Scripts/ZOLTMgr.h"
#include "Sdk/Scripts/ZoltEventSystem.h"

using namespace Brenvik::Plugins::ZOLT;
using namespace Brenvik::Plugins::ZOLT::Examples;

void DemoRewardedAds::Awake()
{
    Ref<System::Object> self(this);
    Ref<ZoltEventSystem> events = ZoltEventSystem::InstanceOrRaise();
    // Subscribed before Setup, so events raised during it are heard. The two reward methods are
    // not subscribed: adDidClose calls them.
    events->onRewardedAdWillShowEvent += ZoltNotice::New<&DemoRewardedAds::adWillShow>(self);
    events->onRewardedAdDidClosedWithResultEvent += ZoltBoolNotice::New<&DemoRewardedAds::adDidClose>(self);
    events->onRewardedAdIsNotReadyEvent += ZoltNotice::New<&DemoRewardedAds::adIsNotReady>(self);
    events->onRewardedAdIsReadyEvent += ZoltNotice::New<&DemoRewardedAds::adIsReady>(self);
    Ref<ZOLTMgr> manager = ZOLTMgr::Instance();
    if (manager->Setup(nullptr, nullptr))
        _rewardedAdsService = manager->GetRewardedAdsService();
}

void DemoRewardedAds::OnMouseDown()
{
    ShrinkOnPress(*this);
    Show();
}

void DemoRewardedAds::OnMouseUp() { GrowOnRelease(*this); }

void DemoRewardedAds::Show()
{
    // Tries once more on each call while the service is empty, so a setup that failed in Awake can
    // be made up for later. The second test catches a fetch that still yields nothing.
    if (!_rewardedAdsService)
        _rewardedAdsService = ZOLTMgr::Instance()->GetRewardedAdsService();
    if (!_rewardedAdsService)
    {
        ExampleLogError("Null --- rewardedAds service");
        return;
    }
    // Logged before the readiness test, so the playing state appears in the log even when no video
    // is shown.
    ExampleLog(std::string("1) Is Rewarded Ad playing before show : ") +
               (_rewardedAdsService->IsAdPlaying() ? "True" : "False"));
    // A video that is not ready is not queued; the player has to press again.
    if (_rewardedAdsService->IsAdReady())
        _rewardedAdsService->ShowAd();
    else
        ExampleLog("RewardedAd  not ready !!");
}

bool DemoRewardedAds::IsAdReady()
{
    // Unlike Show, this does not fetch the service. Before Awake or Show has filled it, the answer
    // is false, which then means "no service" rather than "no video".
    if (!_rewardedAdsService)
    {
        ExampleLogError("Null -- RewardedAds service");
        return false;
    }
    return _rewardedAdsService->IsAdReady();
}

bool DemoRewardedAds::IsAdPlaying()
{
    // Same rule as IsAdReady: an empty service is logged and answered as not playing.
    if (!_rewardedAdsService)
    {
        ExampleLogError("Null -- RewardedAds");
        return false;
    }
    return _rewardedAdsService->IsAdPlaying();
}

void DemoRewardedAds::adIsReady() { ExampleLog("DemoRewardedAds::adIsReady !"); }
void DemoRewardedAds::adIsNotReady() { ExampleLog("DemoRewardedAds::adIsNotReady !"); }
void DemoRewardedAds::adWillShow() { ExampleLog("DemoRewardedAds::adWillShow !"); }
void DemoRewardedAds::adShouldReward() { ExampleLog("DemoRewardedAds::adShouldReward !"); }
void DemoRewardedAds::adShouldNotReward() { ExampleLog("DemoRewardedAds::adShouldNotReward !"); }

void DemoRewardedAds::adDidClose(bool rewarded)
{
    // The reward line comes before the closing line: a true result logs adShouldReward and then
    // adDidClose, a false one adShouldNotReward and then adDidClose.
    if (rewarded)
        adShouldReward();
    else
        adShouldNotReward();
    ExampleLog("DemoRewardedAds::adDidClose !");
}

void DemoRewardedAds::DescribeScriptClass(ScriptRuntime::ClassBuilder<DemoRewardedAds>& b)
{
    using D = DemoRewardedAds;
    // The reward handlers are registered as script methods too, although the native code here
    // calls them directly.
    b.Name("", "DemoRewardedAds")
        .Base<DivivUvozev::MonoBehaviour>()
        .NativeMembers<&D::_rewardedAdsService>()
        .Method<&D::Awake>("Awake")
        .Method<&D::OnMouseDown>("OnMouseDown")
        .Method<&D::OnMouseUp>("OnMouseUp")
        .Method<&D::Show>("Show")
        .Method<&D::IsAdReady>("IsAdReady")
        .Method<&D::IsAdPlaying>("IsAdPlaying")
        .Method<&D::adIsReady>("adIsReady")
        .Method<&D::adIsNotReady>("adIsNotReady")
        .Method<&D::adWillShow>("adWillShow")
        .Method<&D::adDidClose>("adDidClose")
        .Method<&D::adShouldReward>("adShouldReward")
        .Method<&D::adShouldNotReward>("adShouldNotReward");
}
