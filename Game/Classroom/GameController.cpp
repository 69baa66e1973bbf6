/*
 * Runs one classroom level, from its opening popup through play to the failed or completed screen,
 * and keeps the class-wide level list and progress. Start gathers the scene's objects, queues a
 * first state and starts the GameStateTransition coroutine. From then on buttons and game events
 * ask for states through ChangeGameState, and the coroutine takes them one at a time, with the
 * popup and cover animations between them. The ends of play set _gameState to notPlaying at once
 * and leave the result screen to the queue. Level index and failure counts go through the
 * preferences wrappers, so they outlast the scene.
 */
#include "Game/Classroom/GameController.h"

#include <cmath>
#include <string>

#include "Game/Classroom/LevelTimer.h"
#include "Game/Classroom/LoggedStep.h"
#include "Game/Classroom/Mate.h"
#include "Game/Classroom/Player.h"
#include "Game/Classroom/PlayerPrefsWrapper.h"
#include "Game/Classroom/ProgressBarFront.h"
#include "Game/Classroom/SceneBuilderSc.h"
#include "Game/Classroom/ScoreSc.h"
#include "Game/Classroom/Teacher.h"
#include "Game/Classroom/TooltipManager.h"
#include "Game/Classroom/TooltipNewController.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/KitText.h"
#include "Game/Kit/ZQUBgMusicMng.h"
#include "Game/Kit/ZQUOverLayMsg.h"
#include "Game/Kit/ZQUPlayerPrefsWrapperSc.h"
#include "Game/Kit/ZQUSessionMng.h"
#include "Game/Map/MapExtensions.h"
#include "Game/Services/ZOLTWrapper.h"
#include "Game/Screens/CountdownPopup.h"
#include "Game/Screens/InstantiateGUIPrefab.h"
#include "Game/Screens/OnBonusState.h"
#include "Game/Screens/PopUpFadeInOutSc.h"
#include "Game/Screens/PopUpInOutSc.h"
#include "Game/Screens/StorySequence.h"
#include "Game/Services/DeltaDNAHelper.h"
#include "Game/Services/FlurryWrapper.h"
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/Collector.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Time.h"

namespace
{
using State = GameController::GameStateEnum;
using DivivUvozev::Debug;
using DivivUvozev::GameObject;

// Makes a new runtime string on each call, which is why FindAndKeep holds on to its tag in s_Tag.
Ref<System::String> Text(const std::string& text) { return System::String::New(text); }

// The result may be empty. Callers decide what that means: InitLevelTimer passes over it,
// InitBgAudio raises.
Ref<GameObject> TaggedObject(const char* tag) { return GameObject::FindWithTag(Text(tag)); }

// Used for log text; a value outside the table gives "unknown" instead of reading past the end.
const char* StateName(State state)
{
    // Looked up by the enum's numeric value, so the order here must follow GameStateEnum, and a
    // new state needs its name at the same position.
    static constexpr const char* kNames[] = {"powerups",  "objectives", "countdown",  "playing",
                                             "failed",    "completed",  "notPlaying", "bonusTime"};
    // A negative value turns into a very large unsigned one, so the single upper-bound check below
    // covers both ends.
    const auto index = static_cast<size_t>(state);
    return index < std::size(kNames) ? kNames[index] : "unknown";
}

// Gives the mode name that goes out with the LevelQuit event. An out-of-range mode is reported as
// "Normal", unlike StateName's "unknown".
const char* ModeName(GameController::GameModes mode)
{
    // Position must match the numeric value in GameModes, as with the state names.
    static constexpr const char* kNames[] = {"Normal", "Anger", "Chair", "First", "Angel"};
    const auto index = static_cast<size_t>(mode);
    return index < std::size(kNames) ? kNames[index] : "Normal";
}

// The key carries the zero-based level index: index 3 gives "TotalNumOfFailuresInLevel3". Changing
// the text would orphan the counts already stored on players' devices.
std::string FailureKey(int32_t levelIndex) { return "TotalNumOfFailuresInLevel" + std::to_string(levelIndex); }

// The last answer of GetInstance and the epochs it was found at; the
// game's statics reset empties it.
struct FoundController
{
    // May be null in a valid record: a search that found no controller is kept as well, so it is
    // not repeated until an epoch moves.
    Ref<GameController> controller;
    // Both epochs are the values read before the search, not after it.
    uint32_t listsEpoch = 0;
    uint32_t componentEpoch = 0;
    // Tells "searched and found nothing" from "not searched yet", which a null controller alone
    // could not.
    bool valid = false;
};

// Made by the first search and kept past the runtime's end, as the
// singletons' statics; null before, which no look-up can match.
FoundController* s_LastFound = nullptr;

// Allocates on first use. GetInstance reads s_LastFound directly instead, since it has to cope
// with null anyway and need not create a record just to miss.
FoundController& LastFoundController()
{
    if (s_LastFound == nullptr)
        s_LastFound = new FoundController;
    return *s_LastFound;
}

// Destroys the object when there is one.
void DestroyIfAny(const Ref<GameObject>& object)
{
    if (object.Get())
        DivivUvozev::Object::Destroy(object);
}
} // namespace

// --- class-wide state ---

Ref<System::String> GameController::GetCurrentLevelName()
{
    // The sign is checked before the cast, as -1 converted to size_t would be a huge index. An
    // empty list raises for any index.
    if (s_CurrentLevel < 0 || static_cast<size_t>(s_CurrentLevel) >= s_AllGameLevels.size())
        ScriptRuntime::Raise<System::IndexOutOfRangeException>("Index was outside the bounds of the array.");
    return System::String::New(s_AllGameLevels[static_cast<size_t>(s_CurrentLevel)]);
}

// Replaces the level list, restores the saved position and returns the current level's name. An
// empty list still resets the saved index to 0, after which GetCurrentLevelName raises.
Ref<System::String> GameController::SetLevelManagement(
    const Ref<System::Collections::Generic::List<Ref<System::Object>>>& levelNames)
{
    if (levelNames.Get() == nullptr)
        ScriptRuntime::ThrowNullReference();
    // Cleared after the null check, so a null argument raises with the previous list intact.
    s_AllGameLevels.clear();
    for (int i = 0; i < levelNames->Count(); ++i)
    {
        const Ref<System::Object>& name = (*levelNames)[i];
        // A null entry becomes an empty name instead of being dropped; otherwise the names after
        // it would move down and no longer match their level indexes.
        s_AllGameLevels.push_back(name.Get() ? KitText::Of(DivivUvozev::ScriptToString(name)) : std::string());
    }
    const Ref<System::String> currentKey = System::String::New("currentLevel");
    // The default of -1 marks a missing entry, and the range check below turns it into 0.
    s_CurrentLevel = PlayerPrefsWrapper::GetInt(currentKey, -1);
    s_MaxReachedLevel = PlayerPrefsWrapper::GetInt(System::String::New("maxReachedLevel"), s_CurrentLevel);
    // Any negative index (not only the missing one) starts over: a stored index the list cannot name would fail every load.
    if (s_CurrentLevel < 0 || s_CurrentLevel >= static_cast<int32_t>(s_AllGameLevels.size()))
    {
        // The corrected index is written back as well as used. With 40 levels the valid indexes
        // are 0 to 39, so a stored 40 is saved as 0 and the game starts at the first level.
        PlayerPrefsWrapper::SetInt(currentKey, 0);
        PlayerPrefsWrapper::Save();
        s_CurrentLevel = 0;
    }
    return GetCurrentLevelName();
}

// Reads the count of the level that is current at the time of the call, 0 when nothing is stored.
// Changing s_CurrentLevel switches the getter and setter to another counter.
int32_t GameController::get_TotalNumOfFailuresInLevel()
{
    return ZQUPlayerPrefsWrapperSc::GetValue(Text(FailureKey(s_CurrentLevel)), 0);
}

// Stores the count for the current level and saves at once, so a failure is kept even if the
// application closes straight after it.
void GameController::set_TotalNumOfFailuresInLevel(int32_t value)
{
    // Negative counts are stored as 0.
    ZQUPlayerPrefsWrapperSc::SetValue(Text(FailureKey(s_CurrentLevel)), value < 0 ? 0 : value);
    PlayerPrefsWrapper::Save();
}

// Puts the class-wide values back to their starting state. Statics outlive a scene, so a new one
// has to be added here too or it carries over into the next run.
void GameController::ResetStatics()
{
    // The four ranges join end to end: A is 1 to 2, B 2 to 4, C 4 to 8 and D 8 to 15. Moving one
    // limit opens a gap or an overlap unless its neighbour moves too.
    lookingAMinTime = 1, lookingAMaxTime = 2, lookingBMinTime = 2, lookingBMaxTime = 4;
    lookingCMinTime = 4, lookingCMaxTime = 8, lookingDMinTime = 8, lookingDMaxTime = 15;
    rvButtonShown = false;
    rvCountdownAmmount = 0;
    rvTemplatedID = 0;
    // Stays true until the first level's GameStateTransition starts and clears it.
    s_WholeGameStarted = true;
    s_CurrentLevel = 0;
    s_MaxReachedLevel = 0;
    s_Debug = false;
    s_AllGameLevels.clear();
    s_LastLoadedLevel = 0;
    // Dropped so that FindAndKeep builds a new string on its next search.
    s_Tag = nullptr;
    // Empties the record but keeps its allocation. With valid false, the next GetInstance searches
    // even if both epochs happen to read 0.
    LastFoundController() = {};
}

// --- life cycle ---

const Ref<GameController>& GameController::GetInstance()
{
    // The search answers the same while no object joined or left the active
    // lists (tags, activation, destruction) and no component came or went.
    // The kept answer is read here and the search is a call of its own, so
    // the common path sets up no frame for the search.
    const uint32_t lists = GameObject::GetActiveListsEpoch();
    // Both epochs are read before the search and handed to it. If something changes while the
    // search runs, the kept answer carries the older numbers and the next call searches again.
    const uint32_t components = DivivUvozev::Component::GetComponentStateEpoch();
    if (const FoundController* last = s_LastFound;
        last != nullptr && last->valid && last->listsEpoch == lists && last->componentEpoch == components) [[likely]]
        return last->controller;
    // The reference returned points into the kept record, which a later search overwrites. A
    // caller that holds the controller across other calls should copy the Ref.
    return FindAndKeep(lists, components);
}

// Does the tag search and stores its answer with the epochs given. Either a missing object or an
// object without the component yields a null controller.
const Ref<GameController>& GameController::FindAndKeep(uint32_t lists, uint32_t components)
{
    if (s_Tag == nullptr)
        s_Tag = Text("GameController");
    Ref<GameObject> owner = GameObject::FindWithTag(s_Tag);
    Ref<GameController> found = owner.Get() ? owner->GetComponent<GameController>() : Ref<GameController>();
    FoundController& last = LastFoundController();
    // The record is replaced as a whole, so controller, epochs and valid flag cannot come from
    // different searches.
    last = FoundController{std::move(found), lists, components, true};
    return last.controller;
}

// Collects the partners the states use later. None is checked here; methods that cannot work
// without the hero test _player themselves.
void GameController::Awake()
{
    DivivUvozev::Application::set_targetFrameRate(kTargetFrameRate);
    _player = Brenvik::Player::GetInstance();
    _sceneBuilder = SceneBuilderSc::GetInstance();
    _tooltipController = GetComponent<TooltipNewController>();
}

// The order matters: the cover popup and the first state must both be in place before
// GameStateTransition starts, because the coroutine raises without a cover and looks at the queue
// on its first pass.
void GameController::Start()
{
    RegisterOnInterstitalDisplayedEvent();
    HideLoadingMsg();
    // Without a save or its level table, lastLevelCredits keeps the value set in the scene.
    if (Ref<PersistenceManager> saved = PersistenceManager::Instance(); saved.Get() && saved->Levels.Get())
        lastLevelCredits = BrenvikRuvov::Map::MapExtensions::GetGradeCredits(saved->GetLevel(LevelNumber()).Get());
    FlurryWrapper::LevelStarted(LevelNumber());
    ZQUOverLayMsg::Instance()->Hide();
    // Copies this scene's debug setting into the class-wide flag, which can be read without a
    // controller.
    s_Debug = debug;
    // The reference is kept because the button is switched on and off with the state:
    // GameStateTransition shows it for playing, and CommonTasksOnGameEnd hides it.
    _pauseButton = GameObject::Find(Text("UIPauseButton"));
    InitLevelTimer();
    InitLevelText();
    // Held apart from _currentPopUp, since CreatePopup destroys whatever _currentPopUp names and
    // the cover has to survive every popup of the level.
    _coverPopUp = CreatePopup(Text("Cover"));
    if (_coverPopUp.Get())
        _coverPopUp->SetActive(true);
    InitLevelScore();
    InitBgAudio();
    InitProgressBar();
    // This picks the clip; the music starts in StartBackgroundMusic when play begins.
    SetBackgroundMusic();
    TooltipManager::Instance()->OnLevelLoaded();
    // Queues the first state with the flag raised, so the coroutine takes it on its first pass
    // instead of idling for a tick.
    ChangeGameState(FirstState(), true);
    // A mode that cannot be set up (no "timer" in the scene) is logged and
    // left out; the level itself still starts.
    try
    {
        GameModeInit();
    }
    catch (const ScriptRuntime::ScriptException& raised)
    {
        Debug::LogException(raised.GetException());
    }
    // Sent after the mode is set up. The timer goes out as a whole number, with halves rounded
    // away from zero: 59.5 is reported as 60.
    DeltaDNA::DeltaDNAHelper::LevelStarted(LevelNumber(), ZQUSessionMng::Instance()->WasLastLevelRevisit(), 0,
                                           PersistenceManager::Instance()->MaxOpenNoneFinishedLevel(), TotalCredits(),
                                           static_cast<int32_t>(std::lround(levelTimer)), currentGameMode);
    // Looked at again in PopUpGoButtonPressed, where a story marked playOnEndOfLevel is shown in
    // place of the step to the next level.
    _storySequence = StorySequence::LoadStoryForLevel(LevelNumber());
    // The coroutine is started by its name, so renaming GameStateTransition means changing this
    // text and its entry in DescribeScriptClass as well.
    StartCoroutine(Text("GameStateTransition"));
}

// Undoes what the level attached outside itself. Handlers on ZOLTWrapper and popups made at run
// time are released here by name, so a new registration or popup member needs its counterpart
// here.
void GameController::OnDestroy()
{
    UnRegisterFinishLevelInterstitalEvents();
    UnRegisterOnInterstitalDisplayedEvent();
    // This event belongs to the wrapper class and not to the scene; a handler left on it would
    // still name this controller after its destruction. The handler is rebuilt from the same
    // method and target to be removed.
    ZOLTWrapper::onInterstitialClosedEvent -=
        ZOLTWrapper::Notice::New<&GameController::OnReloadLevelInterstitialComplete>(Ref<GameController>(this));
    // The handlers target behaviours that hold this controller: they go with it.
    levelEndedEvent = {};
    levelStartEvent = {};
    powerupPickedOrExpired = {};
    DestroyIfAny(_coverPopUp);
    DestroyIfAny(_currentPopUp);
    HideLoadingMsg();
    Debug::Log(Text("********** DESTROY GAME **********"));
}

// Optional: without the tagged object _levelTimer stays unset, GetCurrentSeconds answers 0 and
// AccumulateScoreBySecondsCoro ends at once.
void GameController::InitLevelTimer()
{
    Ref<GameObject> timerText = TaggedObject("LevelTimerTxt");
    if (!timerText.Get())
        return;
    Debug::Log(Text(KitText::Of(name()) + " LevelTimer object " + KitText::Of(timerText->name())));
    _levelTimer = timerText->GetComponent<LevelTimer>();
}

void GameController::InitLevelText()
{
    Ref<GameObject> levelText = TaggedObject("LevelText");
    // A missing object and a missing TextMesh both end as an empty _levelText, so one check below
    // handles the two cases.
    _levelText = levelText.Get() ? levelText->GetComponent<DivivUvozev::TextMesh>() : Ref<DivivUvozev::TextMesh>();
    if (!_levelText.Get())
    {
        Debug::Log(Text(KitText::Of(name()) + ": Didn't find LevelText object"));
        return;
    }
    _levelText->set_text(Text(std::to_string(LevelNumber())));
    // levelText cannot be null here, because _levelText was taken from it. The number is filled in
    // now and the object is left hidden.
    levelText->SetActive(false);
}

// Optional as well: without a score object GetCurrentScore gives an empty text and no timer
// seconds are counted into the score.
void GameController::InitLevelScore()
{
    if (Ref<GameObject> score = TaggedObject("Score"); score.Get())
        _scoreSc = score->GetComponent<ScoreSc>();
}

// Unlike the timer, text and score, this object is required. A raise here leaves Start before the
// first state is queued and the coroutine started, so each level scene needs a "Background" object
// with an AudioSource.
void GameController::InitBgAudio()
{
    Ref<GameObject> background = TaggedObject("Background");
    if (!background.Get())
        ScriptRuntime::ThrowNullReference();
    _bgAudio = background->GetComponent<DivivUvozev::AudioSource>();
    if (!_bgAudio.Get())
        ScriptRuntime::ThrowNullReference();
    _bgAudio->set_volume(0.5f);
    // The scene's own source is silenced; level music is played through ZQUBgMusicMng.
    _bgAudio->Stop();
}

void GameController::InitProgressBar()
{
    System::ArrayOf<Ref<GameObject>> fronts = GameObject::FindGameObjectsWithTag(Text("ProgBarFront"));
    // Walks backwards and overwrites, so the match with the lowest position wins. With fronts at
    // positions 0 and 2, position 2 is stored first and then replaced by 0. Objects without the
    // component are passed over.
    for (int i = fronts.Count() - 1; i >= 0; --i)
        if (Ref<ProgressBarFront> front = fronts[static_cast<size_t>(i)]->GetComponent<ProgressBarFront>(); front.Get())
            _progBarFront = front;
}

void GameController::SetBackgroundMusic()
{
    // Clips repeat over the levels: with three clips, levels 0, 1, 2 and 3 get clips 0, 1, 2 and
    // 0. The count check also keeps the remainder from dividing by zero, and an empty list leaves
    // _bgAC as it was.
    if (backgroundMusic.Count() > 0)
        _bgAC = backgroundMusic[static_cast<size_t>(s_CurrentLevel % backgroundMusic.Count())];
}

GameController::GameStateEnum GameController::FirstState() const
{
    // By zero-based index: level 0 opens with the countdown, 1 to 7 with the objectives, and 8
    // onwards with the powerup store.
    if (s_CurrentLevel == 0)
        return State::countdown;
    return s_CurrentLevel <= 7 ? State::objectives : State::powerups;
}

// --- the state machine ---

void GameController::ChangeGameState(GameStateEnum newState, bool notify)
{
    // The queue holds many states but the flag is a single bit. Two requests made before the
    // coroutine's next pass lead to one state being taken; the second waits until the flag is
    // raised again. With notify false the state is queued without waking the coroutine.
    _gameStateQueue.push_back(newState);
    if (notify)
        _gameStateChanged = true;
}

// Takes states in the order they were asked for. An empty queue means playing, and EnterState
// relies on this: it raises the flag without queuing anything to move on into play.
GameController::GameStateEnum GameController::PopNextState()
{
    if (_gameStateQueue.empty())
        return State::playing;
    const State next = _gameStateQueue.front();
    _gameStateQueue.erase(_gameStateQueue.begin());
    return next;
}

// The loop that performs state changes for the whole level. Each pass waits for the flag, lets the
// end of play show, takes one state, swaps popup and cover, then enters the state. An exception
// that escaped it would end it, so the steps that may raise go through RunLoggedStep.
Ref<System::Collections::IEnumerator> GameController::GameStateTransition()
{
    s_WholeGameStarted = false;
    if (!_coverPopUp.Get())
        ScriptRuntime::ThrowNullReference();
    // Fetched once for the loop; it may be empty, and the fades are then left out.
    Ref<PopUpFadeInOutSc> coverFade = _coverPopUp->GetComponent<PopUpFadeInOutSc>();
    for (;;)
    {
        if (!_gameStateChanged)
        {
            co_yield DivivUvozev::WaitForSeconds::New(kTick);
            continue;
        }
        // Lowered before the waits below, so a request that arrives during them raises the flag
        // again and is handled on the next pass. Lowering it later would lose that request.
        _gameStateChanged = false;
        // _gameState still holds the state being left. notPlaying counts as play too, because the
        // ends of play set it directly before they queue a result.
        if (_gameState == State::playing || _gameState == State::notPlaying)
        {
            // Looks at the front of the queue without taking it, since a completed level waits for
            // a different time than any other end of play.
            const bool completedNext = !_gameStateQueue.empty() && _gameStateQueue.front() == State::completed;
            ScriptRuntime::CollectCycles();
            co_yield DivivUvozev::WaitForSeconds::New(completedNext ? kCompletedWait : waitAfterPlaySceneEnd);
        }
        // Taken after the wait, so _gameState keeps its old value while the end of play is shown.
        _gameState = PopNextState();
        if (_currentPopUp.Get())
        {
            Ref<PopUpInOutSc> popupAnimation = _currentPopUp->GetComponent<PopUpInOutSc>();
            // On the way to playing the popup is not collapsed here. PopUpGoButtonPressed has
            // already removed it when the change comes from the objectives or countdown button.
            if (popupAnimation.Get() && _gameState != State::playing)
            {
                popupAnimation->Collapse();
                // The reference is let go while the popup is still collapsing, so the next
                // CreatePopup does not destroy it halfway through its animation.
                _currentPopUp = nullptr;
            }
            co_yield DivivUvozev::WaitForSeconds::New(kPopupSwapWait);
        }
        // States other than playing are shown over the cover, which must be active before it can
        // expand.
        if (_gameState != State::playing)
        {
            if (_coverPopUp.Get())
                _coverPopUp->SetActive(true);
            if (coverFade.Get())
                coverFade->Expand();
            co_yield DivivUvozev::WaitForSeconds::New(kPopupSwapWait);
        }
        // Each step that a missing scene object can fail (no pause button, no
        // teacher, no hero) is logged and passed over: the coroutine must go
        // on taking states, or the level never ends.
        RunLoggedStep([this] {
            if (!_pauseButton.Get())
                ScriptRuntime::ThrowNullReference();
            _pauseButton->SetActive(_gameState == State::playing);
        });
        if (_gameState == State::playing)
        {
            // Play is set up before the cover collapses.
            RunLoggedStep([this] { EnterPlaying(); });
            if (coverFade.Get())
                coverFade->Collapse();
            // Opens the gate in EnterState again, so objectives or a countdown asked for after
            // this round of play are shown and not skipped.
            _countDownDone = false;
            // A step of its own: EnterPlaying may raise partway, and the hero's animation is still
            // restarted.
            RunLoggedStep([this] { ReplayStandingDown(); });
            co_yield DivivUvozev::WaitForSeconds::New(kTooltipWait);
            RunLoggedStep([this] { HandleTimedTooltips(); });
        }
        else
        {
            RunLoggedStep([this] { EnterState(_gameState); });
        }
        co_yield DivivUvozev::WaitForSeconds::New(kTick);
    }
}

const char* GameController::GameStateName(GameStateEnum state) { return StateName(state); }

// Enters any state but playing, which GameStateTransition handles itself. Called after _gameState
// has been set and the cover is up.
void GameController::EnterState(GameStateEnum state)
{
    switch (state)
    {
    case State::powerups:
        // With the countdown already done, the store is skipped: raising the flag alone makes the
        // next pass take the next queued state, or playing when the queue is empty.
        if (_countDownDone)
            _gameStateChanged = true;
        else
            InstantiateGUIPrefab::CreatePrefab(Text("UpgradesStore"));
        return;
    case State::objectives:
    case State::countdown:
        if (_countDownDone)
        {
            _gameStateChanged = true;
            return;
        }
        // Set before the popup opens, so a second objectives or countdown state before play goes
        // straight on. For example, objectives followed by countdown shows the objectives and
        // passes over the countdown.
        _countDownDone = true;
        state == State::objectives ? ObjectiveState() : CountDownState();
        return;
    case State::bonusTime:
        EnterBonusTime();
        return;
    case State::failed:
        OnFailedGameState();
        return;
    case State::completed:
        OnCompletedGameState();
        return;
    default:
        // Reached with notPlaying from GameStateTransition: play was left without a result to
        // show.
        ShowMap();
        return;
    }
}

// ContinuePlay comes last because it raises without a hero or teacher; the start handlers, the
// music and the start time are done by then.
void GameController::EnterPlaying()
{
    Debug::Log(Text("=====change state playing====="));
    InvokeLevelStartDelegates();
    StartBackgroundMusic();
    // Set on each entry into play, so GetLevelTime counts from the latest one and not from the
    // loading of the scene.
    _levelStartTime = DivivUvozev::Time::time();
    ContinuePlay();
}

void GameController::EnterBonusTime()
{
    Ref<GameObject> timer = TaggedObject("timer");
    if (!timer.Get())
        ScriptRuntime::ThrowNullReference();
    Ref<OnBonusState> bonus = timer->GetComponent<OnBonusState>();
    if (!bonus.Get())
        ScriptRuntime::ThrowNullReference();
    // Attached before SetBonus starts the bonus, so the end of the counter cannot come before
    // there is a handler for it.
    bonus->add_onCounterDone(Notice::New<&GameController::OnBonusCounterDone>(Ref<GameController>(this)));
    bonus->SetBonus();
}

void GameController::StartBackgroundMusic()
{
    // A level without music plays on silently rather than ending the state coroutine.
    const std::string clipName = _bgAC.Get() ? KitText::Of(_bgAC->name()) : std::string();
    Debug::Log(Text(KitText::Of(name()) + " StartBackgroundMusic: " + clipName));
    if (_bgAC.Get())
        ZQUBgMusicMng::Instance()->Play(_bgAC, true);
}

// Sets the hero going first and then the teacher. If the teacher is missing the call raises with
// the hero already moving.
void GameController::ContinuePlay()
{
    Debug::Log(Text("GameController.ContinuePlay"));
    if (!_player.Get())
        ScriptRuntime::ThrowNullReference();
    _player->ContinuePlay();
    Ref<GameObject> teacher = TaggedObject("Teacher");
    if (!teacher.Get() || !teacher->GetComponent<Teacher>().Get())
        ScriptRuntime::ThrowNullReference();
    teacher->GetComponent<Teacher>()->ContinuePlay();
}

// Sets the previous state to a marker as well as the current one, so the two differ even if the
// hero was already standing down and the change is seen as new.
void GameController::ReplayStandingDown()
{
    if (!_player.Get())
        ScriptRuntime::ThrowNullReference();
    _player->_playerAnimState = Brenvik::Player::ePlayerAnimState::standingDown;
    _player->_prevPlayerAnimState = Brenvik::Player::ePlayerAnimState::previousChanged;
}

// Lays one set of level values over the present ones. Each value passes its current self as the
// default, so a key the dictionary lacks changes nothing, and calls can be stacked from general to
// specific.
void GameController::UpdateFromXml(Ref<Brenvik::Plugins::ZOLT::PropertyListDictionary> xmlHT)
{
    if (!xmlHT.Get())
        ScriptRuntime::ThrowNullReference();
    Ref<System::Object> coinsEntry;
    xmlHT->TryGetValue(Text("Coins"), coinsEntry);
    // A missing "Coins" entry and one of another type both give an empty reference, and the coin
    // values then stay as they are.
    if (auto coins = DivivUvozev::As<Brenvik::Plugins::ZOLT::PropertyListDictionary>(coinsEntry); coins.Get())
    {
        coinsPerChunk = SceneBuilderSc::GetPref(coins, Text("coinsPerChunk"), coinsPerChunk);
        // Slot 0 is the grade below C and earns nothing. The keys fill the slots after it, from C
        // in slot 1 to A plus in slot 4, so coinsPerGrade needs five elements.
        coinsPerGrade[0] = 0;
        const char* gradeKeys[] = {"coinsPerGradeC", "coinsPerGradeB", "coinsPerGradeA", "coinsPerGradeAPlus"};
        for (size_t i = 0; i < std::size(gradeKeys); ++i)
            coinsPerGrade[i + 1] = SceneBuilderSc::GetPref(coins, Text(gradeKeys[i]), coinsPerGrade[i + 1]);
    }
    // Set whatever the dictionary holds; it is not read from a key.
    nonStickyCheating = true;
    // A negative time would never count down to its end: the value of the
    // layer below (or the scene's) stays.
    const float timer = SceneBuilderSc::GetPref(xmlHT, Text("levelTimer"), levelTimer);
    // Zero is accepted, as only values below it are refused. With a current timer of 60, a value
    // of -5 is logged and 60 stays.
    if (timer < 0)
        Debug::LogError(Text(KitText::Of(name()) + " levelTimer " + std::to_string(timer) +
                             " is negative, the level keeps " + std::to_string(levelTimer)));
    else
        levelTimer = timer;
    _unlockedPowerUpName = SceneBuilderSc::GetPref(xmlHT, Text("unlockedPowerup"), _unlockedPowerUpName);
    _unlockedPowerUpDescription = SceneBuilderSc::GetPref(xmlHT, Text("unlockedPowerUpDesc"), _unlockedPowerUpDescription);
}

// --- popups ---

Ref<GameObject> GameController::CreatePopup(String popupName)
{
    // The popup on show goes before its successor is loaded, even if the load then fails.
    // OpenPopupState stores the result in _currentPopUp, null included, so the member does not
    // keep naming the destroyed one.
    DestroyIfAny(_currentPopUp);
    // The name is a path below the popups folder: "Cover" loads "Prefabs/popups/Cover".
    const std::string path = "Prefabs/popups/" + KitText::Of(popupName);
    Ref<DivivUvozev::Object> prefab = DivivUvozev::Resources::Load(Text(path));
    // Instantiating nothing would throw out of the state coroutine and stop
    // every later state: a missing popup is logged and skipped, so the level
    // still ends and saves its result.
    if (!prefab.Get())
    {
        Debug::LogError(Text("The thing you want to instantiate is null: no resource " + path));
        return nullptr;
    }
    return DivivUvozev::As<GameObject>(DivivUvozev::Object::Instantiate(prefab));
}

// Destroys the popup at once, without its collapse animation. As the reference is cleared too,
// GameStateTransition finds no popup and leaves out the swap wait, so play starts sooner.
void GameController::RemoveCurrentPopup()
{
    DestroyIfAny(_currentPopUp);
    _currentPopUp = nullptr;
}

// Asks for the state in the hierarchy, so a popup below an inactive parent counts as not visible.
bool GameController::IsPopupVisible() { return _currentPopUp.Get() && _currentPopUp->activeInHierarchy(); }

void GameController::OpenPopupState(const char* popupName)
{
    _currentPopUp = CreatePopup(Text(popupName));
    Debug::Log(Text("current Popup Created: " + (_currentPopUp.Get() ? KitText::Of(DivivUvozev::ScriptToString(_currentPopUp)) : std::string("null"))));
    if (!_currentPopUp.Get())
        return;
    // Activated before the counting starts. Only popups that carry a CountdownPopup count; the
    // others are just shown.
    _currentPopUp->SetActive(true);
    if (Ref<CountdownPopup> countdown = _currentPopUp->GetComponent<CountdownPopup>(); countdown.Get())
        countdown->StartCounting();
}

// One handler serves the main button of all popups, and the current state decides what a press
// does. A new state that shows such a popup needs its own case here.
void GameController::PopUpGoButtonPressed()
{
    Debug::Log(Text(std::string("GO BUTTON PRESSED ") + StateName(_gameState) + " " +
                    KitText::Of(DivivUvozev::ScriptToString(ScriptRuntime::Box(DivivUvozev::Time::time())))));
    switch (_gameState)
    {
    case State::powerups:
        // The popup is left in place, because GameStateTransition collapses it on the way to the
        // next state that is not playing.
        ChangeGameState(State::objectives, true);
        break;
    case State::objectives:
    case State::countdown:
        RemoveCurrentPopup();
        ChangeGameState(State::playing, true);
        break;
    case State::playing:
        // During play the button means quitting, and that holds only while the game is paused; any
        // other press is ignored.
        if (!IsGamePaused())
            break;
        DeltaDNA::DeltaDNAHelper::LevelQuit(LevelNumber(), PersistenceManager::Instance()->MaxOpenNoneFinishedLevel(),
                                            TotalCredits(), ModeName(currentGameMode));
        ZQUBgMusicMng::Instance()->Stop();
        ReloadLevel();
        break;
    case State::failed:
        FlurryWrapper::LevelReplay(LevelNumber(), GetGradeSymbol());
        ShowInterstitialAndReloadLevel();
        break;
    case State::completed:
        // A state is still waiting to be taken, so the press is ignored and the level is not
        // advanced ahead of it.
        if (!_gameStateQueue.empty())
            break;
        if (Ref<StorySequence> story = _storySequence.Get() ? _storySequence->GetComponent<StorySequence>() : nullptr;
            story.Get() && story->playOnEndOfLevel)
        {
            // The story takes the place of LevelUP for this press; the level is not advanced here.
            _storySequence->SetActive(true);
            break;
        }
        LevelUP(false);
        DivivUvozev::Object::Instantiate(DivivUvozev::Resources::Load(Text("Prefabs/LoadingMsg")));
        break;
    case State::notPlaying:
    case State::bonusTime:
        ShowInterstitialAndFinishLvl();
        break;
    }
}

// --- the ends of play ---

void GameController::StopPlay()
{
    // Set directly and not through the queue, so the level-end handlers run below already see
    // notPlaying. The flag stays down until a result state is queued.
    _gameState = State::notPlaying;
    CommonTasksOnGameEnd();
}

void GameController::BustPlayer()
{
    if (!_player.Get())
        ScriptRuntime::ThrowNullReference();
    // Makes a repeated call harmless: the busted animation is not started over.
    if (_player->_playerAnimState == Brenvik::Player::ePlayerAnimState::busted)
        return;
    _player->JoryBustedAnim();
    _player->_playerStopped = true;
}

// Ends play as a failure and asks for the failed screen last, when the count and fail type it may
// show are in place. The guard at the top keeps a second catch from counting another failure.
void GameController::CatchPlayer()
{
    if (!IsPlaying())
        return;
    _gameState = State::notPlaying;
    ResetMates();
    CommonTasksOnGameEnd();
    CountFailure();
    BustPlayer();
    _gameFailType = GameFailType::busted;
    ChangeGameState(State::failed, true);
}

// The same end as CatchPlayer, with a pause before the failed state is requested.
// GameStateTransition adds its own wait afterwards, so with waitTime 2 the screen comes no earlier
// than 2 seconds plus waitAfterPlaySceneEnd.
Ref<System::Collections::IEnumerator> GameController::CatchPlayerWithPauseCoro(float waitTime)
{
    if (!IsPlaying())
        co_return;
    // Leaves play before the pause, so the level cannot end a second way while the coroutine
    // waits.
    _gameState = State::notPlaying;
    ResetMates();
    CommonTasksOnGameEnd();
    CountFailure();
    BustPlayer();
    co_yield DivivUvozev::WaitForSeconds::New(waitTime);
    _gameFailType = GameFailType::busted;
    ChangeGameState(State::failed, true);
}

// An empty class is not a failure in itself: the grade reached so far decides between PassedLevel
// and the failed state.
void GameController::NoMatesLeft()
{
    if (!IsPlaying())
        return;
    StopPlay();
    if (!IsFailedGrade())
    {
        PassedLevel();
        return;
    }
    CountFailure();
    _gameFailType = GameFailType::noMatesLeft;
    ChangeGameState(State::failed, true);
    FlurryWrapper::LevelEnd(LevelNumber(), false, GetGradeSymbol());
    FlurryWrapper::LevelFailedEmptyClass(LevelNumber());
}

void GameController::WinLevel()
{
    if (!IsPlaying())
        return;
    // In Anger mode the level is won only when the counter equals its maximum: at 3 of 4 the call
    // returns and play goes on, unless ignoreAngerRequirement is set.
    if (currentGameMode == GameModes::Anger && !ignoreAngerRequirement && _angryCounter != _angryMatesMax)
        return;
    if (Ref<Teacher> teacher = Teacher::GetInstance(); teacher.Get())
        teacher->StopLooking(true);
    else
        ScriptRuntime::ThrowNullReference();
    StopPlay();
    // StopPlay leaves notPlaying behind, so completed here means that something it called has
    // already finished the level, and PassedLevel must not run twice.
    if (_gameState == State::completed)
        return;
    if (!_player.Get())
        ScriptRuntime::ThrowNullReference();
    _player->JoryWin();
    PassedLevel();
}

// Shared by the ends of play. Handlers are told before the pause button is touched, so a scene
// without the button raises after they have run but before the tooltip is removed.
void GameController::CommonTasksOnGameEnd()
{
    ZQUBgMusicMng::Instance()->Stop();
    InvokeLevelEndDelegates();
    if (!_pauseButton.Get())
        ScriptRuntime::ThrowNullReference();
    _pauseButton->SetActive(false);
    RemoveTooltip();
}

// Every object tagged "Mate" must carry the Mate component. The first one without it raises, and
// the ones after it are not reset.
void GameController::ResetMates()
{
    for (const Ref<GameObject>& mateObject : GameObject::FindGameObjectsWithTag(Text("Mate")))
    {
        Ref<Mate> mate = mateObject->GetComponent<Mate>();
        if (!mate.Get())
            ScriptRuntime::ThrowNullReference();
        mate->ResetMate();
    }
}

// Turns the time left into score, one second at a time, so the player can watch it count. The
// hero's animation is restarted even when there is no score object to count into.
Ref<System::Collections::IEnumerator> GameController::AccumulateScoreBySecondsCoro()
{
    if (!_levelTimer.Get())
        co_return;
    co_yield DivivUvozev::WaitForSeconds::New(kScoreCountStartWait);
    ReplayStandingDown();
    if (!_scoreSc.Get())
        co_return;
    // The timer is lowered first and the score follows, until the timer reports that there is
    // nothing left to take.
    while (_levelTimer->DecreaseOneSecondTillZero())
    {
        _scoreSc->AccumulateScoreByTimerLeftSecond();
        co_yield DivivUvozev::WaitForSeconds::New(kScorePerSecondWait);
    }
}

// --- getters ---

int32_t GameController::GetCurrentNumOfAnswers() const
{
    // Without a progress bar this answers 0, like the timer and score getters with their empty
    // values, so displays keep working in scenes that lack the object.
    return _progBarFront.Get() ? _progBarFront->GetCurrentNumOfAnswers() : 0;
}

int32_t GameController::GetCurrentSeconds() const { return _levelTimer.Get() ? _levelTimer->GetCurrentSeconds() : 0; }

Ref<System::String> GameController::GetCurrentScore() const
{
    return _scoreSc.Get() ? _scoreSc->GetCurrentScore() : Text("");
}

Ref<System::String> GameController::GetGradeSymbol() const
{
    return _progBarFront.Get() ? _progBarFront->GetGradeSymbol() : Text("");
}

// Raises without a progress bar instead of answering false, as a made-up grade would decide
// whether the level was passed. IsFailedGrade does the same.
bool GameController::IsMinimumGradeC() const
{
    if (!_progBarFront.Get())
        ScriptRuntime::ThrowNullReference();
    return _progBarFront->IsMinimumGradeC();
}

bool GameController::IsFailedGrade() const
{
    if (!_progBarFront.Get())
        ScriptRuntime::ThrowNullReference();
    return _progBarFront->FailedGrade();
}

// A missing hero counts as not stopped.
bool GameController::PlayerStopped() const { return _player.Get() && _player->_playerStopped; }

// Measured from the last EnterPlaying.
float GameController::GetLevelTime() const { return DivivUvozev::Time::time() - _levelStartTime; }

// A missing hero is only logged here, whereas ContinuePlay and BustPlayer raise.
void GameController::ReturnPlayerToChair()
{
    if (_player.Get())
        _player->ReturnToChair();
    else
        Debug::Log(Text("No player pointer for returning to chair !!"));
}

// Tells the script runtime which fields and methods exist under which names. A member that is
// renamed or added must be updated here to be found by name. LoadLevel is listed twice, and each
// cast picks one of its overloads.
void GameController::DescribeScriptClass(ScriptRuntime::ClassBuilder<GameController>& b)
{
    using G = GameController;
    // For values found or computed at run time: they are registered, but as private and not
    // serialized, so a scene does not store them. The public fields above them are the ones a
    // scene can set.
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "GameController")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("waitAfterPlaySceneEnd", &G::waitAfterPlaySceneEnd, ScriptRuntime::kFieldPublic)
        .Field("levelTimer", &G::levelTimer, ScriptRuntime::kFieldPublic)
        .Field("nonStickyCheating", &G::nonStickyCheating, ScriptRuntime::kFieldPublic)
        .Field("currentGameMode", &G::currentGameMode, ScriptRuntime::kFieldPublic)
        .Field("failedGameMode", &G::failedGameMode, ScriptRuntime::kFieldPublic)
        .Field("failedScreenText", &G::failedScreenText, ScriptRuntime::kFieldPublic)
        .Field("touchGlassDuration", &G::touchGlassDuration, ScriptRuntime::kFieldPublic)
        .Field("lookingDuration", &G::lookingDuration, ScriptRuntime::kFieldPublic)
        .Field("notLookingFirstInterval", &G::notLookingFirstInterval, ScriptRuntime::kFieldPublic)
        .Field("lookingAPercentage", &G::lookingAPercentage, ScriptRuntime::kFieldPublic)
        .Field("lookingBPercentage", &G::lookingBPercentage, ScriptRuntime::kFieldPublic)
        .Field("lookingCPercentage", &G::lookingCPercentage, ScriptRuntime::kFieldPublic)
        .Field("lookingDPercentage", &G::lookingDPercentage, ScriptRuntime::kFieldPublic)
        .Field("readingPercentage", &G::readingPercentage, ScriptRuntime::kFieldPublic)
        .Field("coughingPercentage", &G::coughingPercentage, ScriptRuntime::kFieldPublic)
        .Field("bookPercentage", &G::bookPercentage, ScriptRuntime::kFieldPublic)
        .Field("backgroundMusic", &G::backgroundMusic, ScriptRuntime::kFieldPublic)
        .Field("debug", &G::debug, ScriptRuntime::kFieldPublic)
        .Field("lastLevelCredits", &G::lastLevelCredits, ScriptRuntime::kFieldPublic)
        .Field("ignoreAngerRequirement", &G::ignoreAngerRequirement, ScriptRuntime::kFieldPublic)
        .Field("coinsPerChunk", &G::coinsPerChunk, ScriptRuntime::kFieldPublic)
        .Field("coinsPerGrade", &G::coinsPerGrade, ScriptRuntime::kFieldPublic)
        .Field("mateGoOutFromSceneAC", &G::mateGoOutFromSceneAC, ScriptRuntime::kFieldPublic)
        .Field("chairIsGone", &G::chairIsGone, ScriptRuntime::kFieldPublic)
        .Field("waitingForNewDance", &G::waitingForNewDance, ScriptRuntime::kFieldPublic)
        .Field("sharingInProgress", &G::sharingInProgress, ScriptRuntime::kFieldPublic)
        .Field("buttonPressedAC", &G::buttonPressedAC, ScriptRuntime::kFieldPublic)
        .Field("_angryCounterText", &G::_angryCounterText, kept)
        .Field("_levelText", &G::_levelText, kept)
        .Field("_currentPopUp", &G::_currentPopUp, kept)
        .Field("_levelTimer", &G::_levelTimer, kept)
        .Field("_tooltipController", &G::_tooltipController, kept)
        .Field("_coverPopUp", &G::_coverPopUp, kept)
        .Field("_scoreSc", &G::_scoreSc, kept)
        .Field("_bgAudio", &G::_bgAudio, kept)
        .Field("_bgAC", &G::_bgAC, kept)
        .Field("_pauseButton", &G::_pauseButton, kept)
        .Field("_player", &G::_player, kept)
        .Field("_sceneBuilder", &G::_sceneBuilder, kept)
        .Field("_progBarFront", &G::_progBarFront, kept)
        .Field("_storySequence", &G::_storySequence, kept)
        .Field("_angryCounter", &G::_angryCounter, kept)
        .Field("_angryMatesMax", &G::_angryMatesMax, kept)
        .Field("_modeSpritePos", &G::_modeSpritePos, kept)
        .Field("_gameState", &G::_gameState, kept)
        .Field("_gameFailType", &G::_gameFailType, kept)
        .Field("_countDownDone", &G::_countDownDone, kept)
        .Field("_gameStateChanged", &G::_gameStateChanged, kept)
        .Field("_levelStartTime", &G::_levelStartTime, kept)
        .Field("_didMatesLeave", &G::_didMatesLeave, kept)
        .Field("levelEndedEvent", &G::levelEndedEvent, DivivUvozev::kEventField)
        .Field("levelStartEvent", &G::levelStartEvent, DivivUvozev::kEventField)
        .Field("powerupPickedOrExpired", &G::powerupPickedOrExpired, DivivUvozev::kEventField)
        .Method<&G::GetInstance>("GetInstance")
        .Method<&G::Awake>("Awake")
        .Method<&G::Start>("Start")
        .Method<&G::OnDestroy>("OnDestroy")
        .Method<&G::ChangeGameState>("ChangeGameState")
        .Method<&G::GameStateTransition>("GameStateTransition")
        .Method<&G::UpdateFromXml>("UpdateFromXml")
        .Method<&G::CreatePopup>("CreatePopup")
        .Method<&G::RemoveCurrentPopup>("RemoveCurrentPopup")
        .Method<&G::IsPopupVisible>("IsPopupVisible")
        .Method<&G::ObjectiveState>("ObjectiveState")
        .Method<&G::CountDownState>("CountDownState")
        .Method<&G::PopUpGoButtonPressed>("PopUpGoButtonPressed")
        .Method<&G::CatchPlayer>("CatchPlayer")
        .Method<&G::CatchPlayerWithPauseCoro>("CatchPlayerWithPauseCoro")
        .Method<&G::TimesUp>("TimesUp")
        .Method<&G::NoMatesLeft>("NoMatesLeft")
        .Method<&G::WinLevel>("WinLevel")
        .Method<&G::UpAngerCounter>("UpAngerCounter")
        .Method<&G::AngelModeFail>("AngelModeFail")
        .Method<&G::OnStudentGettingAngry>("OnStudentGettingAngry")
        .Method<&G::OnFinishedCopying>("OnFinishedCopying")
        .Method<&G::TriggerToolTip>("TriggerToolTip")
        .Method<&G::RemoveTooltip>("RemoveTooltip")
        .Method<&G::HandleTimedTooltips>("HandleTimedTooltips")
        .Method<&G::OnPowerUpShown>("OnPowerUpShown")
        .Method<&G::onPowerUpGone>("onPowerUpGone")
        .Method<&G::PrincipalTutorialToolTip>("PrincipalTutorialToolTip")
        .Method<&G::PassedLevel>("PassedLevel")
        .Method<&G::CommonTasksOnGameEnd>("CommonTasksOnGameEnd")
        .Method<&G::ResetMates>("ResetMates")
        .Method<&G::AccumulateScoreBySecondsCoro>("AccumulateScoreBySecondsCoro")
        .Method<&G::get_TotalNumOfFailuresInLevel>("get_TotalNumOfFailuresInLevel")
        .Method<&G::set_TotalNumOfFailuresInLevel>("set_TotalNumOfFailuresInLevel")
        .Method<&G::add_levelStartEvent>("add_levelStartEvent")
        .Method<&G::remove_levelStartEvent>("remove_levelStartEvent")
        .Method<&G::add_levelEndedEvent>("add_levelEndedEvent")
        .Method<&G::remove_levelEndedEvent>("remove_levelEndedEvent")
        .Method<&G::add_powerupPickedOrExpired>("add_powerupPickedOrExpired")
        .Method<&G::remove_powerupPickedOrExpired>("remove_powerupPickedOrExpired")
        .Method<&G::RegisterLevelStartDelegate>("RegisterLevelStartDelegate")
        .Method<&G::UnRegisterLevelStartDelegate>("UnRegisterLevelStartDelegate")
        .Method<&G::RegisterLevelEndedDelegate>("RegisterLevelEndedDelegate")
        .Method<&G::UnRegisterLevelEndedDelegate>("UnRegisterLevelEndedDelegate")
        .Method<&G::InvokeLevelStartDelegates>("InvokeLevelStartDelegates")
        .Method<&G::InvokeLevelEndDelegates>("InvokeLevelEndDelegates")
        .Method<&G::PowerupPickedOrExpired>("PowerupPickedOrExpired")
        .Method<&G::GetCurrentLevel>("GetCurrentLevel")
        .Method<&G::GetCurrentLevelName>("GetCurrentLevelName")
        .Method<&G::GetMaxReachedLevel>("GetMaxReachedLevel")
        .Method<&G::GetGameState>("GetGameState")
        .Method<&G::GetGameFailType>("GetGameFailType")
        .Method<&G::IsPlaying>("IsPlaying")
        .Method<&G::GameNotPlaying>("GameNotPlaying")
        .Method<&G::GetCurrentNumOfAnswers>("GetCurrentNumOfAnswers")
        .Method<&G::GetCurrentSeconds>("GetCurrentSeconds")
        .Method<&G::GetCurrentScore>("GetCurrentScore")
        .Method<&G::GetGradeSymbol>("GetGradeSymbol")
        .Method<&G::IsMinimumGradeC>("IsMinimumGradeC")
        .Method<&G::IsFailedGrade>("IsFailedGrade")
        .Method<&G::IsFirstToFinish>("IsFirstToFinish")
        .Method<&G::PlayerStopped>("PlayerStopped")
        .Method<&G::GetLevelDuration>("GetLevelDuration")
        .Method<&G::GetLevelTime>("GetLevelTime")
        .Method<&G::get_UnlockedPowerupName>("get_UnlockedPowerupName")
        .Method<&G::get_UnlockedPowerupDescription>("get_UnlockedPowerupDescription")
        .Method<&G::ReturnPlayerToChair>("ReturnPlayerToChair")
        .Method<&G::OnTeacherIsAboutToLook>("OnTeacherIsAboutToLook")
        .Method<&G::OnTeacherStopLooking>("OnTeacherStopLooking")
        .Method<&G::OnBonusCounterDone>("OnBonusCounterDone")
        .Method<&G::OnStudentStartBlink>("OnStudentStartBlink")
        .Method<&G::OnMateStays>("OnMateStays")
        .Method<&G::OnFailedGameState>("OnFailedGameState")
        .Method<&G::OnCompletedGameState>("OnCompletedGameState")
        .Method<&G::SaveLevelParams>("SaveLevelParams")
        .Method<&G::LevelUP>("LevelUP")
        .Method<&G::GetAnalyticsFailStatus>("GetAnalyticsFailStatus")
        .Method<&G::EndLevelAchievements>("EndLevelAchievements")
        .Method<&G::RemoveMatesFromClassCoro>("RemoveMatesFromClassCoro")
        .Method<&G::ShowInterstitialAndFinishLvl>("ShowInterstitialAndFinishLvl")
        .Method<&G::ShowInterstitialAndReloadLevel>("ShowInterstitialAndReloadLevel")
        .Method<&G::OnFinishLvlInterstitialComplete>("OnFinishLvlInterstitialComplete")
        .Method<&G::OnReloadLevelInterstitialComplete>("OnReloadLevelInterstitialComplete")
        .Method<&G::OnLoadingMessageButtonPressed>("OnLoadingMessageButtonPressed")
        .Method<&G::OnInterstitialDisplayed>("OnInterstitialDisplayed")
        .Method<&G::RegisterFinishLevelInterstitalEvents>("RegisterFinishLevelInterstitalEvents")
        .Method<&G::UnRegisterFinishLevelInterstitalEvents>("UnRegisterFinishLevelInterstitalEvents")
        .Method<&G::RegisterOnInterstitalDisplayedEvent>("RegisterOnInterstitalDisplayedEvent")
        .Method<&G::UnRegisterOnInterstitalDisplayedEvent>("UnRegisterOnInterstitalDisplayedEvent")
        .Method<&G::ShowLoadingMsg>("ShowLoadingMsg")
        .Method<&G::HideLoadingMsg>("HideLoadingMsg")
        .Method<&G::ShowMap>("ShowMap")
        .Method<static_cast<void (*)(int32_t)>(&G::LoadLevel)>("LoadLevel")
        .Method<static_cast<void (*)()>(&G::LoadLevel)>("LoadLevel")
        .Method<&G::ReloadLevel>("ReloadLevel")
        .Method<&G::OnAchievementReported>("OnAchievementReported")
        .Method<&G::GameModeInit>("GameModeInit")
        .Method<&G::InitAngerMode>("InitAngerMode")
        .Method<&G::InitAngelMode>("InitAngelMode")
        .Method<&G::InitChairMode>("InitChairMode")
        .Method<&G::InitFirstMode>("InitFirstMode")
        .Method<&G::OnMateLeftClass>("OnMateLeftClass")
        .Method<&G::RemovePlayerChair>("RemovePlayerChair")
        .Method<&G::CanUseContinue>("CanUseContinue")
        .Method<&G::UseExcuse>("UseExcuse")
        .Method<&G::UsedContinueButton>("UsedContinueButton")
        .Method<&G::SetGameContinuation>("SetGameContinuation")
        .Method<&G::ActivateTimePowerUp>("ActivateTimePowerUp")
        .Method<&G::DeactivateTimePowerUp>("DeactivateTimePowerUp")
        .Method<&G::SetTimePowerUpCoro>("SetTimePowerUpCoro")
        .Method<&G::ShowPausePopup>("ShowPausePopup")
        .Method<&G::TogglePauseGame>("TogglePauseGame")
        .Method<&G::IsGamePaused>("IsGamePaused")
        .Method<&G::ToggleSlowTime>("ToggleSlowTime")
        .Method<&G::CollapsePopup>("CollapsePopup")
        .Method<&G::PopUpResumeButtonPressed>("PopUpResumeButtonPressed")
        .Method<&G::OnBackButtonPressed>("OnBackButtonPressed")
        .Method<&G::OnApplicationPause>("OnApplicationPause")
        .Method<&G::AbortCountDown>("AbortCountDown")
        .Method<&G::OnShowHowToPlayPopup>("OnShowHowToPlayPopup")
        .Method<&G::OnHowToPlayPopupClose>("OnHowToPlayPopupClose");
}
