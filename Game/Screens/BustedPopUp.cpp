/*
 * Runs the popup of a failed level, which can offer a continue before it gives way to the lose
 * panel. Awake keeps the lose panel's depth; Start fills in the texts, picks the first panel by
 * connection and listens to two countdowns. A countdown's end, or focus returning without a
 * watched video, leads to SwitchToLosePanel, whose coroutine waits for any open store before it
 * swaps the panels. The rewarded ad's result arrives through a static event, subscribed to only
 * while the popup is enabled.
 */
#include "Game/Screens/BustedPopUp.h"

#include <string>

#include "Game/Classroom/GameController.h"
#include "Game/Kit/ZQUBgMusicMng.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Game/Screens/ContinueButton.h"
#include "Game/Screens/ContinueButtonTimer.h"
#include "Game/Screens/InternetVerifier.h"
#include "Game/Screens/NewContinueButton.h"
#include "Game/Screens/PopUpInOutSc.h"
#include "Game/Screens/RequiredObject.h"
#include "Game/Screens/UseExcuseButton.h"
#include "Game/Screens/VideoExcusesButton.h"
#include "Game/Screens/VideoTimer.h"
#include "Game/Services/ZOLTWrapper.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/YieldInstructions.h"

namespace
{
using GameModes = GameController::GameModes;

Ref<System::String> BustedText(const char* text) { return System::String::New(text); }

// Any continue button may have the store open; the lose panel waits for all.
bool AnyContinueInStore()
{
    return ContinueButton::currentlyInStore() || NewContinueButton::currentlyInStore() ||
           UseExcuseButton::currentlyInStore;
}
} // namespace

// Modes without a text of their own give an empty string; ShowObjectives handles Normal and Chair
// before it asks.
const char* BustedPopUp::ModeObjectiveText(int32_t gameMode)
{
    switch (static_cast<GameModes>(gameMode))
    {
    case GameModes::Anger: return OBJ_ANGER;
    case GameModes::First: return OBJ_FIRST;
    case GameModes::Angel: return OBJ_ANGEL;
    default: return "";
    }
}

void BustedPopUp::Awake() { startingLoseScreenZposition = RequiredObject(loseScreen).transform()->localPosition().z; }

void BustedPopUp::Start()
{
    clckedOnReviveContinue = false;
    GameController& controller = RequiredObject(GameController::GetInstance());
    RequiredObject(titleText).set_text(controller.failedScreenText);
    // Runs before the panels are switched, so buttons moved under the lose panel are shown or
    // hidden along with it.
    ChangeAccordingToType();

    const bool online = InternetVerifier::HasInternetConnection();
    RequiredObject(reviveOptions).SetActive(online);
    RequiredObject(loseScreen).SetActive(!online);
    Ref<DivivUvozev::Transform> lose = loseScreen->transform();
    DivivUvozev::Vector3 at = lose->localPosition();
    // Only the depth is put back to what Awake saved; x and y stay as they are.
    at.z = startingLoseScreenZposition;
    lose->set_localPosition(at);

    // On this level no countdown is listened to or started, and the change to the lose panel
    // begins at once.
    if (GameController::GetCurrentLevel() == kNoContinueLevelIndex)
        SwitchToLosePanel();
    else
    {
        // The two timers have different notice types but share one handler, and whichever ends
        // first changes the panel. Only the continue button's bar is started here.
        RequiredObject(continueButtonTimer).add_onTimerDone(ContinueButtonTimer::Notice::New<&BustedPopUp::OnTimerEnd>(Ref(this)));
        RequiredObject(RequiredObject(continueButton).countDownTimer)
            .add_onTimerDone(VideoTimer::Notice::New<&BustedPopUp::OnTimerEnd>(Ref(this)));
        continueButtonTimer->StartTimer();
    }
    ShowObjectives();
}

void BustedPopUp::ShowObjectives()
{
    GameController& controller = RequiredObject(GameController::GetInstance());
    RequiredObject(firstText).set_text(BustedText(controller.IsMinimumGradeC() ? C_GRADE : B_GRADE));
    RequiredObject(firstXVRenderer).set_sprite(controller.IsFailedGrade() ? xSprite : vSprite);
    RequiredObject(secondXVRenderer).set_sprite(controller.failedGameMode ? xSprite : vSprite);
    const GameModes mode = controller.currentGameMode;
    if (mode == GameModes::Normal || mode == GameModes::Chair)
    {
        // The empty sprite also serves as the mark of a single goal: the check further down reads
        // it to decide on the shift, so it has to be cleared before that.
        secondXVRenderer->set_sprite(nullptr);
        RequiredObject(secondSquareRenderer).set_sprite(nullptr);
        RequiredObject(secondText).set_text(System::String::Empty());
    }
    else
        RequiredObject(secondText).set_text(BustedText(ModeObjectiveText(static_cast<int32_t>(mode))));
    // A single goal sits in the middle. The shift is local: the popup is
    // still at scale zero here, and a move in world space would be lost.
    if (secondXVRenderer->sprite().IsNull())
    {
        DivivUvozev::Transform& first = RequiredObject(firstObjective);
        // The shift is added to the current position, so a second call would move the line again;
        // Start calls this once.
        first.set_localPosition(first.localPosition() + DivivUvozev::Vector3{0, kSingleObjectiveShift, 0});
    }
}

void BustedPopUp::ChangeAccordingToType()
{
    const int32_t type = ZQUPlayerPrefsWrapperSc::GetValue(BustedText(PLAYER_PREFS_TYPE_KEY), kDefaultLoseType);
    DivivUvozev::Debug::Log(
        System::String::New("*********************************** CHANGING TO TYPE : " + std::to_string(type)));
    if (!ShowsRetry(type))
    {
        RequiredObject(goBtn).gameObject()->SetActive(false);
        RequiredObject(toMapBtn).set_localPosition({0, kMapButtonAloneY, 0});
        return;
    }
    // The buttons come with the lose panel, not with the revive panel.
    Ref<DivivUvozev::Transform> lose = RequiredObject(loseScreen).transform();
    // Passing false keeps each button's local placement. Keeping the world placement instead would
    // have to be worked out through a parent scale of zero.
    RequiredObject(goBtn).SetParent(lose, false);
    RequiredObject(toMapBtn).SetParent(lose, false);
}

void BustedPopUp::OnTimerEnd() { SwitchToLosePanel(); }

// Both timers end, and focus may come back, but the popup changes panels once.
void BustedPopUp::SwitchToLosePanel()
{
    if (_switchedToLose)
        return;
    // Set before the coroutine starts, so a second timer ending during its waits cannot start
    // another one.
    _switchedToLose = true;
    StartCoroutine(WaitForStoreClose());
}

// Polls until no continue button reports an open store, then collapses the revive panel if it
// still exists. The fixed wait gives that collapse time to play before the lose panel grows. The
// lose panel is activated before Expand because Start leaves it off when online.
Ref<System::Collections::IEnumerator> BustedPopUp::WaitForStoreClose()
{
    while (AnyContinueInStore())
        co_yield DivivUvozev::WaitForSeconds::New(kStoreCheckSeconds);
    if (Ref<DivivUvozev::GameObject> revive = reviveOptions; revive)
        RequiredObject(revive->GetComponent<PopUpInOutSc>()).Collapse();
    co_yield DivivUvozev::WaitForSeconds::New(kLosePanelWait);
    RequiredObject(loseScreen).SetActive(true);
    RequiredObject(loseScreen->GetComponent<PopUpInOutSc>()).Expand();
}

void BustedPopUp::OnEnable()
{
    ZOLTWrapper::onRewardedAdDidCloseWithResult +=
        ZOLTWrapper::ResultNotice::New<&BustedPopUp::OnVideoComplete>(Ref(this));
}

void BustedPopUp::OnDisable()
{
    // The event is static and outlives the popup, so a handler left behind would be called on a
    // dead object. The newly made notice removes the earlier one because the two match by target
    // and method.
    ZOLTWrapper::onRewardedAdDidCloseWithResult -=
        ZOLTWrapper::ResultNotice::New<&BustedPopUp::OnVideoComplete>(Ref(this));
}

void BustedPopUp::OnVideoComplete(bool shouldReward)
{
    // The music resumes whether or not the video earned a reward. Only a reward clears the click,
    // so after an unfinished video the next return of focus ends the offer.
    ZQUBgMusicMng::Instance()->Pause(false);
    if (shouldReward)
        clckedOnReviveContinue = false;
}

void BustedPopUp::OnApplicationFocus(bool focusStatus)
{
    // Back without a finished video: the continue is lost.
    if (!focusStatus || !clckedOnReviveContinue || rvVideoCompletelyWatched)
        return;
    SwitchToLosePanel();
    clckedOnReviveContinue = false;
}

void BustedPopUp::DescribeScriptClass(ScriptRuntime::ClassBuilder<BustedPopUp>& b)
{
    using B = BustedPopUp;
    constexpr uint32_t pub = ScriptRuntime::kFieldPublic;
    // For values worked out at run time, such as the depth Awake reads, which must not be stored
    // with the prefab. The two click and video flags are left out of serialization too, but stay
    // public.
    constexpr uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "BustedPopUp")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("reviveOptions", &B::reviveOptions, pub)
        .Field("loseScreen", &B::loseScreen, pub)
        .Field("continueButtonTimer", &B::continueButtonTimer, pub)
        .Field("continueButton", &B::continueButton, pub)
        .Field("titleText", &B::titleText, pub)
        .Field("firstObjective", &B::firstObjective, pub)
        .Field("xSprite", &B::xSprite, pub)
        .Field("vSprite", &B::vSprite, pub)
        .Field("firstXVRenderer", &B::firstXVRenderer, pub)
        .Field("firstText", &B::firstText, pub)
        .Field("secondXVRenderer", &B::secondXVRenderer, pub)
        .Field("secondSquareRenderer", &B::secondSquareRenderer, pub)
        .Field("secondText", &B::secondText, pub)
        .Field("goBtn", &B::goBtn, pub)
        .Field("toMapBtn", &B::toMapBtn, pub)
        .Field("startingLoseScreenZposition", &B::startingLoseScreenZposition, kept)
        .Field("clckedOnReviveContinue", &B::clckedOnReviveContinue, pub | ScriptRuntime::kFieldNotSerialized)
        .Field("rvVideoCompletelyWatched", &B::rvVideoCompletelyWatched, pub | ScriptRuntime::kFieldNotSerialized)
        .Method<&B::Awake>("Awake")
        .Method<&B::Start>("Start")
        .Method<&B::OnEnable>("OnEnable")
        .Method<&B::OnDisable>("OnDisable")
        .Method<&B::OnApplicationFocus>("OnApplicationFocus")
        .Method<&B::ChangeAccordingToType>("ChangeAccordingToType")
        .Method<&B::OnTimerEnd>("OnTimerEnd")
        .Method<&B::WaitForStoreClose>("WaitForStoreClose")
        .Method<&B::OnVideoComplete>("OnVideoComplete");
}
