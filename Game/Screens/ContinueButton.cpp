/*
 * Offers one way to continue a failed level, chosen once in Start, and carries it out on a tap.
 * The excuse path spends at once, while the video and store paths stop the timer and wait for a
 * closing notice. Paths that pay end in ContinueGame, which refreshes the count and lets the level
 * go on. ContinueSpend does the spending and reporting, so this class only keeps the choice, the
 * tap guard and the store flag.
 */
#include "Game/Screens/ContinueButton.h"

#include <string>

#include "Game/Classroom/GameController.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Screens/ContinueButtonTimer.h"
#include "Game/Screens/ContinueSpend.h"
#include "Game/Screens/RequiredObject.h"
#include "Game/Screens/StoreController.h"
#include "Game/Services/FlurryWrapper.h"
#include "Game/Services/ZOLTWrapper.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/YieldInstructions.h"

void ContinueButton::OnEnable()
{
    ZOLTWrapper::onRewardedAdDidCloseWithResult +=
        ZOLTWrapper::ResultNotice::New<&ContinueButton::OnVideoComplete>(Ref(this));
}

void ContinueButton::OnDisable()
{
    // Must name the same target and method as OnEnable, since that pair is what identifies the
    // handler to remove.
    ZOLTWrapper::onRewardedAdDidCloseWithResult -=
        ZOLTWrapper::ResultNotice::New<&ContinueButton::OnVideoComplete>(Ref(this));
}

void ContinueButton::Start()
{
    _user = RequiredObject(PersistenceManager::Instance()).User;
    // Once the timer reports its end, TimerDone clears the tap guard and later taps do nothing.
    RequiredObject(continueTimer).add_onTimerDone(ContinueButtonTimer::Notice::New<&ContinueButton::TimerDone>(Ref(this)));
    _buttonIsActive = true;
    UpdateText();
    // Excuses come first: with 2 excuses and a video ready the state is Excuses; with 0 and a
    // video ready it is Movie. The choice is not made again when the balance changes.
    if (ContinueSpend::Excuses() > 0)
        _buttonState = ContinueButtonState::Excuses;
    else if (ZOLTWrapper::Instance()->IsRewardedAdReady())
    {
        _buttonState = ContinueButtonState::Movie;
        RequiredObject(buttonImage).set_sprite(movieSprite);
    }
    else
        _buttonState = ContinueButtonState::Store;
}

void ContinueButton::UpdateText()
{
    RequiredObject(excusesLeft).set_text(System::String::New(std::to_string(ContinueSpend::Excuses()) + " Left"));
}

void ContinueButton::OnMouseUpAsButton()
{
    if (!_buttonIsActive)
        return;
    // Cleared before the action runs, so a second tap cannot spend another excuse or open a second
    // video. Within this class only a store closing without a usable excuse sets it again.
    _buttonIsActive = false;
    switch (_buttonState)
    {
    case ContinueButtonState::Excuses: UseExcuseAndContinue(); break;
    case ContinueButtonState::Movie:
        FlurryWrapper::ExcuseClickVideo(GameController::GetCurrentLevel() + 1);
        // Stopped before the video shows, so the bar cannot run out behind it.
        RequiredObject(continueTimer).StopTimer();
        ContinueSpend::ReportVideoStarted();
        ZOLTWrapper::Instance()->ShowRewardedAd();
        break;
    case ContinueButtonState::Store:
        RequiredObject(continueTimer).StopTimer();
        // Subscribed before the store opens, so its closing finds the handler in place.
        StoreController::OnStoreClosed +=
            StoreController::ClosedHandler::New<&ContinueButton::ContinueAfterStoreClose>(Ref(this));
        s_CurrentlyInStore = true;
        StoreController::OpenExcusesTab();
        break;
    }
}

void ContinueButton::UseExcuseAndContinue()
{
    ContinueSpend::UseExcuse();
    StartCoroutine(ContinueGame(0));
}

Ref<System::Collections::IEnumerator> ContinueButton::ContinueGame(float waitTime)
{
    // The balance has already been spent by now, so the label shows the new count before the level
    // resumes.
    UpdateText();
    co_yield DivivUvozev::WaitForSeconds::New(waitTime);
    ContinueSpend::ContinueLevel();
}

void ContinueButton::OnVideoComplete(bool shouldReward)
{
    // RewardVideo resumes the music whatever the outcome, and returns true only when the video
    // pays.
    if (ContinueSpend::RewardVideo(shouldReward))
        StartCoroutine(ContinueGame(0));
}

void ContinueButton::ContinueAfterStoreClose(bool purchased)
{
    // The store tells its closing twice; only the first reaches this button.
    StoreController::OnStoreClosed -=
        StoreController::ClosedHandler::New<&ContinueButton::ContinueAfterStoreClose>(Ref(this));
    s_CurrentlyInStore = false;
    // A purchase alone is not enough, as it may add no excuses. If the balance is now 5, one is
    // spent at once and 4 remain; if it is still 0, the timer and the button come back.
    if (purchased && ContinueSpend::Excuses() > 0)
    {
        UseExcuseAndContinue();
        return;
    }
    RequiredObject(continueTimer).ContinueTimer();
    _buttonIsActive = true;
}

void ContinueButton::DescribeScriptClass(ScriptRuntime::ClassBuilder<ContinueButton>& b)
{
    using C = ContinueButton;
    constexpr uint32_t pub = ScriptRuntime::kFieldPublic;
    constexpr uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "ContinueButton")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("excusesLeft", &C::excusesLeft, pub)
        .Field("buttonImage", &C::buttonImage, pub)
        .Field("movieSprite", &C::movieSprite, pub)
        .Field("continueTimer", &C::continueTimer, pub)
        .Field("_user", &C::_user, kept)
        .Field("_buttonIsActive", &C::_buttonIsActive, kept)
        .Method<&C::OnEnable>("OnEnable")
        .Method<&C::OnDisable>("OnDisable")
        .Method<&C::Start>("Start")
        .Method<&C::OnMouseUpAsButton>("OnMouseUpAsButton")
        .Method<&C::UpdateText>("UpdateText")
        .Method<&C::TimerDone>("TimerDone")
        .Method<&C::UseExcuseAndContinue>("UseExcuseAndContinue")
        .Method<&C::ContinueGame>("ContinueGame")
        .Method<&C::OnVideoComplete>("OnVideoComplete")
        .Method<&C::ContinueAfterStoreClose>("ContinueAfterStoreClose")
        .Method<&C::currentlyInStore>("get_currentlyInStore")
        .Method<&C::set_currentlyInStore>("set_currentlyInStore");
}
