// The level's end: grading when time runs out, clearing the room after a
// pass, the failed and completed popups with their reports, saving the
// result, the level-end achievements, and leaving the scene (map, next
// level through the map, or the same level again) with an interstitial
// where the SDK wrapper has one.
#include <string>

#include "Game/Classroom/GLDMng.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/LoggedStep.h"
#include "Game/Classroom/Mate.h"
#include "Game/Classroom/Player.h"
#include "Game/Classroom/PlayerPrefsWrapper.h"
#include "Game/Classroom/ProgressBarFront.h"
#include "Game/Data/GameCenterManager.h"
#include "Game/Data/LevelWrapper.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/KitText.h"
#include "Game/Kit/ZQUOverLayMsg.h"
#include "Game/Kit/ZQUSessionMng.h"
#include "Game/Map/MapController.h"
#include "Game/Map/MapExtensions.h"
#include "Game/Map/MapUtils.h"
#include "Game/Map/PersistenceMapServices.h"
#include "Game/Screens/AchievementsManager.h"
#include "Game/Screens/InternetVerifier.h"
#include "Game/Screens/NewDanceSequence.h"
#include "Game/Screens/PlayerModel.h"
#include "Game/Services/DeltaDNAHelper.h"
#include "Game/Services/FlurryWrapper.h"
#include "Game/Services/ZOLTWrapper.h"
#include "Platform/ScriptRuntime/Action.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/YieldInstructions.h"

namespace
{
using EndState = GameController::GameStateEnum;
using FailScore = DeltaDNA::DeltaDNAHelper::FailScore;
using FailReason = DeltaDNA::DeltaDNAHelper::FailReason;
using Achievement = AchievementsManager::AchievementNames;
using Grade = ProgressBarFront::eClassGrade;

Ref<System::String> EndText(const std::string& text) { return System::String::New(text); }

void LogEnd(const std::string& text) { DivivUvozev::Debug::Log(EndText(text)); }

// Runs one step of the grading; a step that fails (a scene without its
// progress front) is logged and the next step runs.
template <class Step>
void GradingStep(Step&& step)
{
    RunLoggedStep(step);
}

// A new dance belongs to each tenth level: level 30 stands for dance 3, as 30 / 10 = 3. Level 100
// is left out although it divides by ten.
constexpr int32_t kDanceEveryLevels = 10;
constexpr int32_t kNoNewDanceLevel = 100;
// Compared with the credits MapExtensions::GetGradeCredits gives for a stored level. It must equal
// what that function answers for an A+, or the A+ achievements stop being reported.
constexpr int32_t kAPlusCredits = 35;
// An index counted from 0, so this is level number 100. Compare it with s_CurrentLevel, not with
// LevelNumber().
constexpr int32_t kLastLevelIndex = 99;

// The count of A+ levels at which an achievement is reported.
struct APlusMilestone
{
    int32_t count;
    Achievement achievement;
};
// Matched by equality against a count that grows one at a time, so every milestone passed on the
// way up is reported: a count that reaches 30 has reported those of 10 and 25.
constexpr APlusMilestone kAPlusMilestones[] = {
    {10, Achievement::Bright_Future},
    {25, Achievement::Great_Expectations},
    {50, Achievement::Life_Hacker},
    {100, Achievement::Cheating_Genius},
};

} // namespace

// --- grading ---

void GameController::TimesUp()
{
    failedScreenText = EndText(TIME_UP);
    // Another end of play may have come first. It has left the playing state, so a late timer
    // neither grades the level again nor counts a second failure.
    if (!IsPlaying())
        return;
    // Play stops before the grading, so nothing below runs with the level still in the playing
    // state.
    StopPlay();
    const int32_t level = LevelNumber();
    Ref<PersistenceManager> saved = PersistenceManager::Instance();
    // Without a save or a user the player counts as having no dance yet, which makes the dance of
    // level 10 due.
    const int32_t maxDance = saved.Get() && saved->User.Get() ? saved->User->MaxDance() : 0;
    // Due when the player owns fewer dances than the level stands for. At level 30 with MaxDance
    // 2, 30 % 10 is 0 and 2 < 3, so it is due; with MaxDance 3 it is not, so replaying the level
    // does not offer it again.
    const bool newDanceDue = level % kDanceEveryLevels == 0 && maxDance < level / kDanceEveryLevels &&
                             level != kNoNewDanceLevel;
    // A grade that cannot be read does not pass.
    bool passed = false;
    // IsFailedGrade may raise without a progress front. GradingStep logs that and passed keeps its
    // false, so the level still ends, as a failure.
    GradingStep([&] { passed = !IsFailedGrade(); });
    if (currentGameMode == GameModes::Anger && !ignoreAngerRequirement)
    {
        // The anger mode asks for both a passing grade and the full number of angry classmates.
        // With 4 of 5 angry even an A+ fails, and failedGameMode later makes OnFailedGameState
        // choose the busted popup.
        failedGameMode = _angryCounter != _angryMatesMax;
        passed = passed && !failedGameMode;
    }
    if (!_player.Get())
        ScriptRuntime::ThrowNullReference();
    if (passed)
    {
        // The first argument is true for a failed play, the second tells the player that a new
        // dance is due. A failure passes false for the dance even at a tenth level.
        _player->TimesUp(false, newDanceDue);
        PassedLevel();
        return;
    }
    _player->TimesUp(true, false);
    // Only the failing path counts. The counter lives in the preferences, so it survives the scene
    // reload of a replay.
    CountFailure();
    _gameFailType = GameFailType::timesup;
    // Notified at once, unlike the pass: a failure has no room to clear before its popup.
    ChangeGameState(EndState::failed, true);
}

// Queues the completed state without notifying, so the state coroutine does not take it yet.
// RemoveMatesFromClassCoro raises _gameStateChanged when the room is clear, and the completed
// popup follows then. If that coroutine is stopped early, the popup does not come.
void GameController::PassedLevel()
{
    ChangeGameState(EndState::completed, false);
    StartCoroutine(EndText("RemoveMatesFromClassCoro"));
}

// Sends the classmates off one by one, waits for the new-dance screen if there is one, then
// releases the completed state queued by PassedLevel.
Ref<System::Collections::IEnumerator> GameController::RemoveMatesFromClassCoro()
{
    // Set before the first wait, so an answer left over from an earlier dance cannot end this one.
    // The wait loop below runs until something else clears it.
    waitingForNewDance = true;
    EndLevelAchievements();
    // Searched once and kept across the waits below, so both loops work on the same classmates in
    // the same order.
    System::ArrayOf<Ref<GameObject>> mates = GameObject::FindGameObjectsWithTag(EndText("Mate"));
    for (const Ref<GameObject>& mateObject : mates)
        if (Ref<Mate> mate = mateObject->GetComponent<Mate>(); mate.Get())
            mate->HideBlockingAndAngry();
    // Sets the pace of the whole clearing. With 20 classmates and no new dance it takes 2 s here,
    // 20 * 0.5 = 10 s for the leaving, then 0.5 s and 0.5 s: 13 s before the completed popup is
    // released.
    co_yield DivivUvozev::WaitForSeconds::New(kClearingStartWait);
    for (const Ref<GameObject>& mateObject : mates)
    {
        // Time has passed since the search, so the entry is checked before use. One without a Mate
        // is skipped and costs no half second.
        Ref<Mate> mate = mateObject.Get() ? mateObject->GetComponent<Mate>() : nullptr;
        if (!mate.Get())
            continue;
        // The sound is optional: without an audio source or a clip the classmate leaves silently.
        if (Ref<DivivUvozev::AudioSource> source = GetComponent<DivivUvozev::AudioSource>();
            source.Get() && mateGoOutFromSceneAC.Get())
            source->PlayOneShot(mateGoOutFromSceneAC);
        mate->ShowFront();
        co_yield DivivUvozev::WaitForSeconds::New(kMateLeavesWait);
    }
    // Only the new-dance screen's buttons end this wait: without the screen
    // (a dance unlocked that the level did not prepare one for) nothing
    // would, and the level would never complete.
    if (_player.Get() && _player->newDanceActive)
        while (waitingForNewDance && GameObject::Find(EndText("NewDanceSequence(Clone)")).Get())
            co_yield DivivUvozev::WaitForSeconds::New(kNewDanceWaitStep);
    else
        co_yield DivivUvozev::WaitForSeconds::New(kMateLeavesWait);
    // Searched afresh, since the screen may have gone during the wait. If it is still there its
    // spotlight is put out and gets half a second of its own, on top of the half second that
    // follows in either case.
    if (Ref<GameObject> sequence = GameObject::Find(EndText("NewDanceSequence(Clone)")); sequence.Get())
    {
        if (Ref<NewDanceSequence> dance = sequence->GetComponent<NewDanceSequence>(); dance.Get())
            dance->KillSpotlight();
        co_yield DivivUvozev::WaitForSeconds::New(kSpotlightWait);
    }
    co_yield DivivUvozev::WaitForSeconds::New(kSpotlightWait);
    // Must stay the last step: it lets the state coroutine take the queued completed state. The
    // flag is set directly because ChangeGameState would queue another state.
    _gameStateChanged = true;
}

// --- the popups ---

int32_t GameController::FailScoreOf(int32_t percentOfPass, int32_t grade)
{
    // Everything below 90 percent of the pass mark shares the lowest value, so 30 and 89 both give
    // EIGHTY, while 95 gives NINETY.
    if (percentOfPass < 90)
        return static_cast<int32_t>(FailScore::EIGHTY);
    if (percentOfPass < 100)
        return static_cast<int32_t>(FailScore::NINETY);
    // From 100 percent on the grade decides, as a player can be caught or fail the mission with a
    // passing grade. A grade under c falls back to EIGHTY.
    switch (static_cast<Grade>(grade))
    {
    case Grade::c: return static_cast<int32_t>(FailScore::C);
    case Grade::b: return static_cast<int32_t>(FailScore::B);
    case Grade::a: return static_cast<int32_t>(FailScore::A);
    case Grade::aPlus: return static_cast<int32_t>(FailScore::A_PLUS);
    default: return static_cast<int32_t>(FailScore::EIGHTY);
    }
}

// Raises without a progress front. OnFailedGameState calls it inside a GradingStep and then
// reports with EIGHTY.
int32_t GameController::GetFailScore() const
{
    if (!_progBarFront.Get())
        ScriptRuntime::ThrowNullReference();
    return FailScoreOf(_progBarFront->getGradePercentageFromPassGrade(),
                       static_cast<int32_t>(_progBarFront->GetCurrentGrade()));
}

// A passing grade is reported by its symbol, a failed one by its share of the pass mark. The first
// bound is inclusive and the others are not: 40 gives Low_Score, 41 and 69 Medium_Score, 70 gives
// 70%, 80 gives 80%, and 90 or more gives 90%.
Ref<System::String> GameController::AnalyticsFailStatusOf(bool failedGrade, int32_t percentOfPass, String gradeSymbol)
{
    if (!failedGrade)
        return gradeSymbol;
    if (percentOfPass <= 40)
        return EndText("Low_Score");
    if (percentOfPass < 70)
        return EndText("Medium_Score");
    if (percentOfPass < 80)
        return EndText("70%");
    if (percentOfPass < 90)
        return EndText("80%");
    return EndText("90%");
}

Ref<System::String> GameController::GetAnalyticsFailStatus() const
{
    if (!_progBarFront.Get())
        ScriptRuntime::ThrowNullReference();
    return AnalyticsFailStatusOf(_progBarFront->FailedGrade(), _progBarFront->getGradePercentageFromPassGrade(),
                                 _progBarFront->GetGradeSymbol());
}

int32_t GameController::TotalCredits()
{
    // Before the saved levels are loaded there is nothing to count.
    if (Ref<PersistenceManager> saved = PersistenceManager::Instance(); !saved.Get() || !saved->Initialized())
        return 0;
    // A stateless-looking helper made on the stack for this one sum; the pointer handed over must
    // not be kept after the call.
    BrenvikRuvov::Map::PersistenceMapServices levels;
    return BrenvikRuvov::Map::MapExtensions::GetTotalCredits(static_cast<BrenvikRuvov::Map::ILevelService*>(&levels));
}

void GameController::OnFailedGameState()
{
    const int32_t level = LevelNumber();
    FlurryWrapper::LevelEnd(level, false, GetGradeSymbol());
    // The value reported when the next step cannot read the grade.
    FailScore score = FailScore::EIGHTY;
    GradingStep([&] { score = static_cast<FailScore>(GetFailScore()); });
    // Read before SaveLevelParams below, so the reports describe the progress as it stood before
    // this failure was saved.
    const int32_t maxOpen = PersistenceManager::Instance()->MaxOpenNoneFinishedLevel();
    const std::string text = KitText::Of(failedScreenText);
    GradingStep([&] {
        // The screen text doubles as the reason for the report. It is compared exactly, line
        // breaks included, so whoever sets failedScreenText must use these constants; with another
        // text neither branch reports.
        if (text == BUSTED || text == MISSION_FAILED)
        {
            FlurryWrapper::LevelFailedBusted(level, GetAnalyticsFailStatus());
            DeltaDNA::DeltaDNAHelper::LevelFailed(level, text == BUSTED ? FailReason::Busted : FailReason::FailedObjective,
                                                  currentGameMode, score, maxOpen, TotalCredits());
        }
        else if (text == TIME_UP)
        {
            FlurryWrapper::LevelFailedTimeout(level, GetAnalyticsFailStatus());
            DeltaDNA::DeltaDNAHelper::LevelFailed(level, FailReason::TimeOut, currentGameMode, score, maxOpen,
                                                  TotalCredits());
        }
    });
    // failedGameMode is tested first, so a missed mission opens this popup whatever the fail type
    // says.
    if (failedGameMode || _gameFailType == GameFailType::busted || _gameFailType == GameFailType::timesup)
        _currentPopUp = CreatePopup(EndText("BustedPopup"));
    else if (_gameFailType == GameFailType::noMatesLeft)
    {
        FlurryWrapper::LevelFailedEmptyClass(level);
        DeltaDNA::DeltaDNAHelper::LevelFailed(level, FailReason::EmptyClass, currentGameMode, score, maxOpen,
                                              TotalCredits());
        _currentPopUp = CreatePopup(EndText("NoMatesPopup"));
    }
    // Wrapped so that a failing save is logged and the popup still opens; without the popup the
    // player would have no button to leave by.
    GradingStep([&] { SaveLevelParams(false, false, true); });
    if (_currentPopUp.Get())
        _currentPopUp->SetActive(true);
}

void GameController::OnCompletedGameState()
{
    FlurryWrapper::LevelEnd(LevelNumber(), true, GetGradeSymbol());
    // Saves before the popup is created, and without the remote save that a failure asks for.
    GradingStep([&] { SaveLevelParams(true, false, false); });
    _currentPopUp = CreatePopup(EndText("CompletedPopup"));
    if (_currentPopUp.Get())
        _currentPopUp->SetActive(true);
    if (_player.Get() && _player->DanceAnimator.Get())
        _player->DanceAnimator->gameObject()->SetActive(false);
}

// --- saving and achievements ---

void GameController::SaveLevelParams(bool didPass, bool isDebugMode, bool saveRemotely)
{
    const int32_t level = LevelNumber();
    Ref<LevelWrapper> record = MakeRef<LevelWrapper>(level, 0, 0, 0);
    BrenvikRuvov::Map::IMapLevel& mapLevel = *record;
    mapLevel.set_Level(level);
    // The score stored is the grade's enum value, not points; without a progress front it is 0.
    mapLevel.set_Score(_progBarFront.Get() ? static_cast<int32_t>(_progBarFront->GetCurrentGrade()) : 0);
    if (isDebugMode)
        mapLevel.set_Score(static_cast<int32_t>(Grade::aPlus));
    if (didPass)
    {
        // A pass of a level being revisited does not report the level's achievement again.
        if (!ZQUSessionMng::Instance()->WasLastLevelRevisit())
            BrenvikSocialServices::GameCenter::GameCenterManager::ReportAchievement(level);
    }
    else
        mapLevel.set_Score(0);
    // These hold for a pass and a failure alike: the level was played, so it is open and visited.
    // Only the score tells the two apart, as a failure has set it to 0.
    mapLevel.set_Stars(0);
    mapLevel.set_IsOpen(true);
    mapLevel.set_Visited(1);
    // Takes a plain pointer; record keeps the object alive until the call returns.
    PersistenceManager::Instance()->UpdateLevel(&mapLevel, saveRemotely);
}

void GameController::OnAchievementReported(bool result)
{
    LogEnd(std::string("ACHIEVEMENT REPORTING YOOOOO IT WENT: ") + (result ? "True" : "False"));
}

void GameController::ReportEndAchievement(int32_t achievement)
{
    // 100.0 is the percentage complete, so the achievement is reported as fully earned. The answer
    // arrives later in OnAchievementReported, which just logs it.
    BrenvikSocialServices::GameCenter::GameCenterManager::ReportAchievement(
        AchievementsManager::GetAchievement(static_cast<Achievement>(achievement)), 100.0,
        System::Action<bool>::New<&GameController::OnAchievementReported>(Ref<GameController>(this)));
}

void GameController::EndLevelAchievements()
{
    if (s_CurrentLevel == kLastLevelIndex)
        ReportEndAchievement(static_cast<int32_t>(Achievement::Prom_King));
    Ref<PersistenceManager> saved = PersistenceManager::Instance();
    Ref<LevelWrapper> stored = saved->GetLevel(LevelNumber());
    const int32_t credits = BrenvikRuvov::Map::MapExtensions::GetGradeCredits(stored.Get());
    if (credits == kAPlusCredits && saved->Levels.Get())
    {
        int32_t count = 1;
        for (const Ref<Level>& level : *saved->Levels)
        {
            if (level->Highscore() == static_cast<int32_t>(Grade::aPlus))
                ++count;
            for (const APlusMilestone& milestone : kAPlusMilestones)
                if (count == milestone.count)
                    ReportEndAchievement(static_cast<int32_t>(milestone.achievement));
        }
    }
    // The anger and first modes need no particular grade here, the chair mode also asks for A+
    // credits. The normal and angel modes have no achievement of their own.
    if (currentGameMode == GameModes::Anger)
        ReportEndAchievement(static_cast<int32_t>(Achievement::Raising_Heck));
    else if (currentGameMode == GameModes::First)
        ReportEndAchievement(static_cast<int32_t>(Achievement::Persuasive));
    else if (currentGameMode == GameModes::Chair && credits == kAPlusCredits)
        ReportEndAchievement(static_cast<int32_t>(Achievement::Mad_Dash));
}

// --- leaving the level ---

void GameController::LevelUP(bool isDebugMode)
{
    // The debug way out stores the level as passed with an A+, whatever was played, and saves it
    // remotely.
    if (isDebugMode)
        SaveLevelParams(true, true, true);
    FlurryWrapper::LevelNext(LevelNumber(), GetGradeSymbol());
    ShowInterstitialAndFinishLvl();
}

bool GameController::InterstitialWanted(bool needsInternet)
{
    if (needsInternet && !InternetVerifier::HasInternetConnection())
        return false;
    Ref<PersistenceManager> saved = PersistenceManager::Instance();
    // Without a loaded user the player counts as not having bought the ads away, so an
    // interstitial may still be offered.
    const bool noAds = saved.Get() && saved->User.Get() && saved->User->NoAds();
    return ZOLTWrapper::isLocationInterstitialReady && !noAds;
}

void GameController::ShowInterstitialAndFinishLvl()
{
    Ref<PlayerModel> model = PlayerModel::Instance();
    const bool chosen = model.Get() && model->get_CharacterTypeSelected();
    // The interstitial is passed over while no character has been chosen, and on the last level,
    // where the outro may follow.
    if (!chosen || !InterstitialWanted(false) || LevelNumber() == BrenvikRuvov::Map::MapUtils::NumOfLevels())
    {
        OnFinishLvlInterstitialComplete();
        return;
    }
    // Registered before the interstitial is shown, so that closing it leads on to
    // OnFinishLvlInterstitialComplete.
    RegisterFinishLevelInterstitalEvents();
    ShowLoadingMsg(false);
    const Ref<System::String> location = EndText("interstitial");
    if (!ZOLTWrapper::CanShowInterstital(location))
        OnLoadingMessageButtonPressed();
    ZOLTWrapper::ShowInterstitial(location);
}

void GameController::OnFinishLvlInterstitialComplete()
{
    LogEnd("GameController.OnFinishLvlInterstitialComplete");
    // The event belongs to the wrapper class and outlives the scene. A handler left on it would
    // call this controller when a later level's interstitial closes.
    UnRegisterFinishLevelInterstitalEvents();
    // The outro needs a connection: offline, finishing the last level leads to the map like any
    // other.
    if (LevelNumber() == BrenvikRuvov::Map::MapUtils::NumOfLevels() && InternetVerifier::HasInternetConnection())
        DivivUvozev::Application::LoadLevel(EndText("OutroVideo"));
    else
        ShowMap();
}

void GameController::OnLoadingMessageButtonPressed()
{
    // One button serves both ways out, so the state decides: a failed level is replayed, a
    // completed one left. In any other state the press does nothing.
    if (_gameState == EndState::failed)
        OnReloadLevelInterstitialComplete();
    else if (_gameState == EndState::completed)
        OnFinishLvlInterstitialComplete();
}

void GameController::OnInterstitialDisplayed() { RemoveCurrentPopup(); }

void GameController::ShowInterstitialAndReloadLevel()
{
    LogEnd("GameController.ShowInterstitialAndReloadLevel");
    // A replay asks for a connection first, which leaving a completed level does not.
    if (!InterstitialWanted(true))
    {
        OnReloadLevelInterstitialComplete();
        return;
    }
    RemoveCurrentPopup();
    ZOLTWrapper::onInterstitialClosedEvent +=
        ZOLTWrapper::Notice::New<&GameController::OnReloadLevelInterstitialComplete>(Ref<GameController>(this));
    ShowLoadingMsg(false);
    const Ref<System::String> location = EndText("interstitial");
    // An interstitial that cannot be shown now reloads at once: the replay
    // must not hang on the loading message. The try is counted once, there.
    if (!ZOLTWrapper::CanShowInterstital(location) || !ZOLTWrapper::ShowInterstitial(location))
        OnReloadLevelInterstitialComplete();
}

void GameController::OnReloadLevelInterstitialComplete()
{
    LogEnd("GameController.OnReloadLevelInterstitialCompleteEvent");
    // Removed before the reload for the same reason as in the finish handler. It names the same
    // method and controller as the adding did.
    ZOLTWrapper::onInterstitialClosedEvent -=
        ZOLTWrapper::Notice::New<&GameController::OnReloadLevelInterstitialComplete>(Ref<GameController>(this));
    ReloadLevel();
}

void GameController::RegisterFinishLevelInterstitalEvents()
{
    ZOLTWrapper::onInterstitialClosedEvent +=
        ZOLTWrapper::Notice::New<&GameController::OnFinishLvlInterstitialComplete>(Ref<GameController>(this));
}

void GameController::UnRegisterFinishLevelInterstitalEvents()
{
    ZOLTWrapper::onInterstitialClosedEvent -=
        ZOLTWrapper::Notice::New<&GameController::OnFinishLvlInterstitialComplete>(Ref<GameController>(this));
}

void GameController::RegisterOnInterstitalDisplayedEvent()
{
    ZOLTWrapper::onInterstitialDisplayedEvent +=
        ZOLTWrapper::Notice::New<&GameController::OnInterstitialDisplayed>(Ref<GameController>(this));
}

void GameController::UnRegisterOnInterstitalDisplayedEvent()
{
    ZOLTWrapper::onInterstitialDisplayedEvent -=
        ZOLTWrapper::Notice::New<&GameController::OnInterstitialDisplayed>(Ref<GameController>(this));
}

void GameController::ShowLoadingMsg(bool)
{
    // Gives the player a way out of the loading message: the button takes the same step that
    // closing the interstitial would.
    ZQUOverLayMsg::Instance()->add_onButtonPressedEvent(
        ZQUOverLayMsg::Callback::New<&GameController::OnLoadingMessageButtonPressed>(Ref<GameController>(this)));
    DivivUvozev::Object::Instantiate(DivivUvozev::Resources::Load(EndText("Prefabs/LoadingMsg")));
}

void GameController::HideLoadingMsg()
{
    if (Ref<ZQUOverLayMsg> overlay = ZQUOverLayMsg::Instance(); overlay.Get())
        overlay->Hide();
}

void GameController::ShowMap()
{
    // Index 99, level 100, still returns to the regular map; index 100 is the first to open the
    // seasonal one.
    DivivUvozev::Application::LoadLevel(EndText(s_CurrentLevel > kLastRegularLevelIndex ? "XmasMap" : "MapScene"));
}

void GameController::LoadLevel(int32_t levelNum)
{
    MapController::notSeenALevel = false;
    // Also guards the remainder below, which would divide by zero with an empty list.
    if (s_AllGameLevels.empty())
        ScriptRuntime::Raise<System::IndexOutOfRangeException>("Index was outside the bounds of the array.");
    // Wraps past the end: with 100 levels, index 100 becomes 0. In debug the current level stays
    // as it was set.
    if (!s_Debug)
        s_CurrentLevel = levelNum % static_cast<int32_t>(s_AllGameLevels.size());
    // Written and flushed before the scene changes, because SetLevelManagement restores the
    // current level from the preferences.
    PlayerPrefsWrapper::SetInt(EndText("currentLevel"), s_CurrentLevel);
    PlayerPrefsWrapper::Save();
    LogEnd("Total Levels " + std::to_string(s_AllGameLevels.size()));
    LogEnd("Loading up  " + KitText::Of(GetCurrentLevelName()));
    DivivUvozev::Application::LoadLevel(GLDMng::Instance()->GetLevelScene(levelNum));
}

void GameController::LoadLevel()
{
    LogEnd("Loading Level " + std::to_string(s_CurrentLevel));
    // Remembers the running scene unless it is the map, so a call from the map goes back to the
    // scene last remembered here. Until one is, that is scene 0.
    if (KitText::Of(DivivUvozev::Application::loadedLevelName()) != "MapScene")
        s_LastLoadedLevel = DivivUvozev::Application::loadedLevel();
    DivivUvozev::Application::LoadLevel(s_LastLoadedLevel);
}

void GameController::ReloadLevel()
{
    LogEnd("GameController.ReloadLevel");
    // Stores the abandoned try with a score of 0 before the scene goes. s_CurrentLevel is
    // class-wide and survives the load, so the same level starts again.
    PersistenceManager::Instance()->SaveLevelScore(LevelNumber(), 0, true);
    DivivUvozev::Application::LoadLevel(DivivUvozev::Application::loadedLevelName());
}
