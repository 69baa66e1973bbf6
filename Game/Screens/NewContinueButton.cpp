/*
 * Pays for continuing a failed level in one of three ways and then resumes it. Start picks the way
 * and a tap carries it out: an excuse is spent at once, a video reports back through
 * OnVideoComplete, and a store visit through ContinueAfterStoreClose. A paid path ends in the
 * ContinueGame coroutine. The flag _buttonIsActive guards the tap: Start sets it, a tap or the
 * countdown's end clears it, and a store visit that leads to no continue sets it again.
 */
#include "Game/Screens/NewContinueButton.h"

#include <string>

#include "Game/Classroom/GameController.h"
#include "Game/Screens/BustedPopUp.h"
#include "Game/Screens/ContinueSpend.h"
#include "Game/Screens/RequiredObject.h"
#include "Game/Screens/StoreController.h"
#include "Game/Screens/VideoExcusesButton.h"
#include "Game/Screens/VideoTimer.h"
#include "Game/Services/FlurryWrapper.h"
#include "Game/Services/ZOLTWrapper.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/YieldInstructions.h"

namespace
{
Ref<VideoTimer> VideoTimerOf(const Ref<VideoExcusesButton>& button) { return RequiredObject(button).countDownTimer; }
} // namespace

void NewContinueButton::OnEnable()
{
    ZOLTWrapper::onRewardedAdDidCloseWithResult +=
        ZOLTWrapper::ResultNotice::New<&NewContinueButton::OnVideoComplete>(Ref(this));
}

void NewContinueButton::OnDisable()
{
    // A new delegate with the same target and method matches the one added in OnEnable, so the
    // static event keeps no reference to a disabled button.
    ZOLTWrapper::onRewardedAdDidCloseWithResult -=
        ZOLTWrapper::ResultNotice::New<&NewContinueButton::OnVideoComplete>(Ref(this));
}

void NewContinueButton::Start()
{
    RequiredObject(VideoTimerOf(continueButton))
        .add_onTimerDone(VideoTimer::Notice::New<&NewContinueButton::TimerDone>(Ref(this)));
    _buttonIsActive = true;
    UpdateText();
    if (ContinueSpend::Excuses() > 0)
        _buttonState = ContinueButtonState::Excuses;
    else if (ZOLTWrapper::Instance()->IsRewardedAdReady())
    {
        _buttonState = ContinueButtonState::Movie;
        RequiredObject(excusesImage).SetActive(false);
    }
    else
        _buttonState = ContinueButtonState::Store;
}

void NewContinueButton::UpdateText()
{
    RequiredObject(excusesLeft).set_text(System::String::New("x " + std::to_string(ContinueSpend::Excuses())));
}

void NewContinueButton::MarkPopupLeftForContinue()
{
    Ref<BustedPopUp> popup = RequiredObject(RequiredObject(continueButton).containingPopup).GetComponent<BustedPopUp>();
    RequiredObject(popup).clckedOnReviveContinue = true;
    popup->rvVideoCompletelyWatched = false;
}

void NewContinueButton::OnMouseUpAsButton()
{
    // Even a spent button marks the popup as left for a continue.
    MarkPopupLeftForContinue();
    if (!_buttonIsActive)
        return;
    // Cleared before the action, so a second tap during the video or the store visit starts
    // nothing more.
    _buttonIsActive = false;
    switch (_buttonState)
    {
    case ContinueButtonState::Excuses: UseExcuseAndContinue(); break;
    case ContinueButtonState::Movie:
        // The level is reported one higher than its index: 4 is logged as 5.
        FlurryWrapper::ExcuseClickVideo(GameController::GetCurrentLevel() + 1);
        // The countdown stops first, so it does not run out while the video is shown.
        RequiredObject(VideoTimerOf(continueButton)).StopTimer();
        ContinueSpend::ReportVideoStarted();
        ZOLTWrapper::Instance()->ShowRewardedAd();
        break;
    case ContinueButtonState::Store:
        RequiredObject(VideoTimerOf(continueButton)).StopTimer();
        // Subscribed before the store opens, so that its closing is not missed; the handler
        // removes itself when it runs.
        StoreController::OnStoreClosed +=
            StoreController::ClosedHandler::New<&NewContinueButton::ContinueAfterStoreClose>(Ref(this));
        s_CurrentlyInStore = true;
        store = StoreController::Open(false);
        break;
    }
}

void NewContinueButton::UseExcuseAndContinue()
{
    ContinueSpend::UseExcuse();
    StartCoroutine(ContinueGame(0));
}

Ref<System::Collections::IEnumerator> NewContinueButton::ContinueGame(float waitTime)
{
    // The text is refreshed after an excuse was spent and before the wait, so the new count is set
    // before the level goes on.
    UpdateText();
    // Even with 0 seconds, the yield lets the current call finish before the level continues.
    co_yield DivivUvozev::WaitForSeconds::New(waitTime);
    ContinueSpend::ContinueLevel();
}

void NewContinueButton::OnVideoComplete(bool shouldReward)
{
    // The return value of RewardVideo decides whether the level goes on; unlike the store path,
    // this one does not call UseExcuse.
    if (ContinueSpend::RewardVideo(shouldReward))
        StartCoroutine(ContinueGame(0));
}

void NewContinueButton::ContinueAfterStoreClose(bool purchased)
{
    // The store tells its closing twice; only the first reaches this button.
    StoreController::OnStoreClosed -=
        StoreController::ClosedHandler::New<&NewContinueButton::ContinueAfterStoreClose>(Ref(this));
    s_CurrentlyInStore = false;
    store = nullptr;
    // A purchase alone is not enough: there must also be at least one excuse, which is then spent
    // at once.
    if (purchased && ContinueSpend::Excuses() > 0)
    {
        UseExcuseAndContinue();
        return;
    }
    RequiredObject(VideoTimerOf(continueButton)).ContinueTimer();
    _buttonIsActive = true;
}

void NewContinueButton::DescribeScriptClass(ScriptRuntime::ClassBuilder<NewContinueButton>& b)
{
    using N = NewContinueButton;
    constexpr uint32_t pub = ScriptRuntime::kFieldPublic;
    constexpr uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "NewContinueButton")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("excusesLeft", &N::excusesLeft, pub)
        .Field("excusesImage", &N::excusesImage, pub)
        .Field("continueButton", &N::continueButton, pub)
        .Field("_buttonIsActive", &N::_buttonIsActive, kept)
        .Field("store", &N::store, kept)
        .Method<&N::OnEnable>("OnEnable")
        .Method<&N::OnDisable>("OnDisable")
        .Method<&N::Start>("Start")
        .Method<&N::OnMouseUpAsButton>("OnMouseUpAsButton")
        .Method<&N::UpdateText>("UpdateText")
        .Method<&N::TimerDone>("TimerDone")
        .Method<&N::UseExcuseAndContinue>("UseExcuseAndContinue")
        .Method<&N::ContinueGame>("ContinueGame")
        .Method<&N::OnVideoComplete>("OnVideoComplete")
        .Method<&N::ContinueAfterStoreClose>("ContinueAfterStoreClose")
        .Method<&N::currentlyInStore>("get_currentlyInStore")
        .Method<&N::set_currentlyInStore>("set_currentlyInStore");
}
