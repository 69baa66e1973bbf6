#pragma once
// GameController: the level controller, on the object tagged
// "GameController". Every change of the level's state goes through one
// queue, worked off by the state coroutine GameStateTransition one state a
// pass; the ends of play (caught, no classmates left, won, time up) stop
// play at once and queue the next state. Its class-wide state outlives the
// scene: the level list and the current and furthest level (kept in the
// preferences across runs), the teacher's looking times and the rewarded
// video offer.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/Coroutine.h"
#include "Platform/ScriptRuntime/List.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Events/RuvovAction.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Rendering/TextMesh.h"
#include "Game/Classroom/TooltipManager.h"
#include "Sdk/Scripts/PropertyListReader.h"

class LevelTimer;
class TooltipNewController;
class Mate;
class ScoreSc;
class SceneBuilderSc;
class ProgressBarFront;
namespace Brenvik
{
class Player;
}

class GameController : public DivivUvozev::MonoBehaviour
{
public:
    enum class GameStateEnum : int32_t
    {
        powerups = 0,
        objectives = 1,
        countdown = 2,
        playing = 3,
        failed = 4,
        completed = 5,
        notPlaying = 6,
        bonusTime = 7,
    };
    enum class GameFailType : int32_t
    {
        busted = 0,
        timesup = 1,
        noMatesLeft = 2,
    };
    enum class GameModes : int32_t
    {
        Normal = 0,
        Anger = 1,
        Chair = 2,
        First = 3,
        Angel = 4,
    };
    using LevelStartDelegate = DivivUvozev::Events::RuvovActionOf<int32_t>;
    using LevelEndedDelegate = DivivUvozev::Events::RuvovActionOf<int32_t, int32_t>;
    using Notice = DivivUvozev::Events::RuvovAction;
    using String = Ref<System::String>;
    using GameObject = DivivUvozev::GameObject;

    static constexpr int32_t MIN_LVL_FOR_CONTINUE = 3;
    static constexpr const char* BUSTED = "BUSTED!";
    static constexpr const char* TIME_UP = "TIME'S \nUP!";
    static constexpr const char* MISSION_FAILED = "MISSION \nFAILED!";
    static constexpr int32_t kTargetFrameRate = 50;
    static constexpr float kTick = 0.01f;
    static constexpr float kPopupSwapWait = 0.02f;
    static constexpr float kCompletedWait = 0.2f;
    static constexpr float kTooltipWait = 0.5f;
    static constexpr float kScoreCountStartWait = 4.0f;
    static constexpr float kScorePerSecondWait = 0.2f;
    // Clearing the room after a pass.
    static constexpr float kClearingStartWait = 2.0f;
    static constexpr float kMateLeavesWait = 0.5f;
    static constexpr float kNewDanceWaitStep = 0.01f;
    static constexpr float kSpotlightWait = 0.5f;
    // Seconds an excuse adds to the timer.
    static constexpr int32_t kExcuseSeconds = 15;
    static constexpr float kModeFailPause = 1.0f;
    static constexpr float kSlowTimeScale = 0.1f;
    static constexpr float kDanceRestoreTime = 0.01f;
    // Level indexes above this belong to the seasonal map.
    static constexpr int32_t kLastRegularLevelIndex = 99;

    float waitAfterPlaySceneEnd = 3;
    float levelTimer = 50;
    bool nonStickyCheating = false;
    GameModes currentGameMode = GameModes::Normal;
    bool failedGameMode = false;
    String failedScreenText = System::String::New(BUSTED);
    // The teacher's looking schedule, written by the teacher's level data
    // and copied by the concrete teachers at their start.
    float touchGlassDuration = 1.1f;
    float lookingDuration = 3;
    float notLookingFirstInterval = 10;
    int32_t lookingAPercentage = 5;
    int32_t lookingBPercentage = 20;
    int32_t lookingCPercentage = 25;
    int32_t lookingDPercentage = 50;
    int32_t readingPercentage = 20;
    int32_t coughingPercentage = 20;
    int32_t bookPercentage = 20;
    Ref<DivivUvozev::AudioClip> mateGoOutFromSceneAC;
    System::ArrayOf<Ref<DivivUvozev::AudioClip>> backgroundMusic;
    bool debug = false;
    Ref<DivivUvozev::TextMesh> _levelText;
    GameStateEnum _gameState = GameStateEnum::countdown;
    GameFailType _gameFailType = GameFailType::busted;
    std::vector<GameStateEnum> _gameStateQueue;
    Ref<GameObject> _currentPopUp;
    Ref<LevelTimer> _levelTimer;
    Ref<TooltipNewController> _tooltipController;
    bool _countDownDone = false;
    bool _gameStateChanged = true;
    Ref<GameObject> _coverPopUp;
    Ref<ScoreSc> _scoreSc;
    float _levelStartTime = 0;
    Ref<DivivUvozev::AudioSource> _bgAudio;
    Ref<DivivUvozev::AudioClip> _bgAC;
    Ref<GameObject> _pauseButton;
    bool _didMatesLeave = false;
    String _unlockedPowerUpName;
    String _unlockedPowerUpDescription;
    Ref<Brenvik::Player> _player;
    Ref<SceneBuilderSc> _sceneBuilder;
    int32_t lastLevelCredits = 0;
    Ref<ProgressBarFront> _progBarFront;
    bool ignoreAngerRequirement = false;
    Ref<DivivUvozev::TextMesh> _angryCounterText;
    int32_t _angryCounter = 0;
    int32_t _angryMatesMax = 0;
    DivivUvozev::Vector3 _modeSpritePos{-8, -171, 0};
    // The anger counter's place against the timer.
    static constexpr DivivUvozev::Vector3 kAngryCounterOffset{-35, -171, 0};
    bool chairIsGone = false;
    bool waitingForNewDance = true;
    bool sharingInProgress = false;
    Ref<DivivUvozev::AudioClip> buttonPressedAC;  // the popup buttons' click sound
    int32_t coinsPerChunk = 0;
    System::ArrayOf<int32_t> coinsPerGrade = System::ArrayOf<int32_t>::New(5);
    Ref<GameObject> _storySequence;
    DivivUvozev::ScriptEvent<LevelEndedDelegate> levelEndedEvent;
    DivivUvozev::ScriptEvent<LevelStartDelegate> levelStartEvent;
    DivivUvozev::ScriptEvent<Notice> powerupPickedOrExpired;

    // The shortest and longest looking times, in seconds, of the teacher's
    // four beam types.
    static inline float lookingAMinTime = 1;
    static inline float lookingAMaxTime = 2;
    static inline float lookingBMinTime = 2;
    static inline float lookingBMaxTime = 4;
    static inline float lookingCMinTime = 4;
    static inline float lookingCMaxTime = 8;
    static inline float lookingDMinTime = 8;
    static inline float lookingDMaxTime = 15;
    static inline bool rvButtonShown = false;
    static inline int32_t rvCountdownAmmount = 0;
    static inline int32_t rvTemplatedID = 0;

    // --- life cycle and the state machine ---
    // The controller of the object tagged "GameController"; none without one.
    // The reference is the kept answer, so reading it counts no reference;
    // it holds until the next search, so copy it to keep the controller
    // across calls that may destroy, re-tag or deactivate objects.
    static const Ref<GameController>& GetInstance();
    void Awake();
    void Start();
    void OnDestroy();
    // Queues the state; notify lets the state coroutine take it.
    void ChangeGameState(GameStateEnum newState, bool notify);
    Ref<System::Collections::IEnumerator> GameStateTransition();
    // Reads the controller's keys of one layer of the level data.
    void UpdateFromXml(Ref<Brenvik::Plugins::ZOLT::PropertyListDictionary> xmlHT);
    // Destroys the shown popup (keeping the field) and instantiates "Prefabs/popups/" + name.
    Ref<GameObject> CreatePopup(String name);
    void RemoveCurrentPopup();
    bool IsPopupVisible();
    void ObjectiveState() { OpenPopupState("ObjectivePopUp"); }
    void CountDownState() { OpenPopupState("CountDownPopup"); }
    void PopUpGoButtonPressed();

    // --- the ends of play ---
    void CatchPlayer();
    Ref<System::Collections::IEnumerator> CatchPlayerWithPauseCoro(float waitTime);
    void TimesUp();
    void NoMatesLeft();
    void WinLevel();
    void PassedLevel();
    void CommonTasksOnGameEnd();
    void ResetMates();
    Ref<System::Collections::IEnumerator> AccumulateScoreBySecondsCoro();
    // Failures of the current level, kept in the preferences; a negative value stores 0.
    static int32_t get_TotalNumOfFailuresInLevel();
    static void set_TotalNumOfFailuresInLevel(int32_t value);

    // --- events ---
    void add_levelStartEvent(Ref<LevelStartDelegate> value) { levelStartEvent += value; }
    void remove_levelStartEvent(Ref<LevelStartDelegate> value) { levelStartEvent -= value; }
    void add_levelEndedEvent(Ref<LevelEndedDelegate> value) { levelEndedEvent += value; }
    void remove_levelEndedEvent(Ref<LevelEndedDelegate> value) { levelEndedEvent -= value; }
    void add_powerupPickedOrExpired(Ref<Notice> value) { powerupPickedOrExpired += value; }
    void remove_powerupPickedOrExpired(Ref<Notice> value) { powerupPickedOrExpired -= value; }
    void RegisterLevelStartDelegate(Ref<LevelStartDelegate> value) { levelStartEvent += value; }
    void UnRegisterLevelStartDelegate(Ref<LevelStartDelegate> value) { levelStartEvent -= value; }
    void RegisterLevelEndedDelegate(Ref<LevelEndedDelegate> value) { levelEndedEvent += value; }
    void UnRegisterLevelEndedDelegate(Ref<LevelEndedDelegate> value) { levelEndedEvent -= value; }
    void InvokeLevelStartDelegates() { levelStartEvent.Invoke(s_CurrentLevel); }
    void InvokeLevelEndDelegates() { levelEndedEvent.Invoke(s_CurrentLevel, GetCurrentSeconds()); }
    void PowerupPickedOrExpired() { powerupPickedOrExpired.Invoke(); }

    // --- getters ---
    // The current level's index, counted from 0.
    static int32_t GetCurrentLevel() { return s_CurrentLevel; }
    // The name at the current index; an index outside the list raises.
    static String GetCurrentLevelName();
    static int32_t GetMaxReachedLevel() { return s_MaxReachedLevel; }
    // Installs the level list (the level data's "levelNames"), restores the
    // current and furthest level from the preferences, resetting a missing
    // or out-of-range current level to 0, and answers the current name.
    static String SetLevelManagement(const Ref<System::Collections::Generic::List<Ref<System::Object>>>& levelNames);
    GameStateEnum GetGameState() const { return _gameState; }
    // The state's name as the game logs it ("countdown", "playing" ...).
    static const char* GameStateName(GameStateEnum state);
    GameFailType GetGameFailType() const { return _gameFailType; }
    bool IsPlaying() const { return _gameState == GameStateEnum::playing; }
    bool GameNotPlaying() const { return _gameState != GameStateEnum::playing; }
    int32_t GetCurrentNumOfAnswers() const;
    int32_t GetCurrentSeconds() const;
    String GetCurrentScore() const;
    String GetGradeSymbol() const;
    bool IsMinimumGradeC() const;
    bool IsFailedGrade() const;
    bool IsFirstToFinish() const { return !_didMatesLeave; }
    bool PlayerStopped() const;
    float GetLevelDuration() const { return levelTimer; }
    float GetLevelTime() const;
    String get_UnlockedPowerupName() const { return _unlockedPowerUpName; }
    String get_UnlockedPowerupDescription() const { return _unlockedPowerUpDescription; }
    void ReturnPlayerToChair();
    void OnTeacherIsAboutToLook(DivivUvozev::Rect) {}
    // One more angry classmate in the anger mode; the goal reached at the last one.
    void UpAngerCounter();
    // A classmate got angry in the angel mode: the mission fails.
    void AngelModeFail(Ref<Mate> mate);
    void OnBonusCounterDone() { ChangeGameState(GameStateEnum::countdown, true); }

    // --- tutorial tooltips (GameControllerTooltips.cpp) ---
    // Shows the tooltip when it is the level's current one; an angry
    // classmate also replaces the time-limit tooltip.
    void TriggerToolTip(TooltipManager::TooltipType tooltipType, DivivUvozev::Vector3 position);
    void RemoveTooltip();
    // The tooltips that show shortly after play starts.
    void HandleTimedTooltips();
    void OnPowerUpShown(Ref<GameObject> powerUp);
    void onPowerUpGone() { RemoveTooltip(); }
    void OnStudentGettingAngry(Ref<GameObject> mate);
    void OnStudentStartBlink(Ref<GameObject> mate);
    void OnFinishedCopying();
    void OnTeacherStopLooking();
    void OnMateStays();
    void PrincipalTutorialToolTip();

    // --- the level's end (GameControllerLevelEnd.cpp) ---
    void OnFailedGameState();
    void OnCompletedGameState();
    void SaveLevelParams(bool didPass, bool isDebugMode, bool saveRemotely);
    void LevelUP(bool isDebugMode);
    // The grade text of a failed play for the analytics.
    String GetAnalyticsFailStatus() const;
    static String AnalyticsFailStatusOf(bool failedGrade, int32_t percentOfPass, String gradeSymbol);
    // The fail score of the failed-level report: a DeltaDNAHelper::FailScore value.
    int32_t GetFailScore() const;
    static int32_t FailScoreOf(int32_t percentOfPass, int32_t grade);
    void EndLevelAchievements();
    Ref<System::Collections::IEnumerator> RemoveMatesFromClassCoro();
    void ShowInterstitialAndFinishLvl();
    void ShowInterstitialAndReloadLevel();
    void OnFinishLvlInterstitialComplete();
    void OnReloadLevelInterstitialComplete();
    void OnLoadingMessageButtonPressed();
    void OnInterstitialDisplayed();
    void RegisterFinishLevelInterstitalEvents();
    void UnRegisterFinishLevelInterstitalEvents();
    void RegisterOnInterstitalDisplayedEvent();
    void UnRegisterOnInterstitalDisplayedEvent();
    void ShowLoadingMsg(bool cancelable);
    static void HideLoadingMsg();
    static void ShowMap();
    // Opens the level of the 0-based index; raises without a level list.
    static void LoadLevel(int32_t levelNum);
    static void LoadLevel();
    static void ReloadLevel();
    void OnAchievementReported(bool result);

    // --- modes and continue (GameControllerModes.cpp) ---
    void GameModeInit();
    void InitAngerMode();
    void InitAngelMode();
    void InitChairMode();
    void InitFirstMode();
    void OnMateLeftClass();
    void RemovePlayerChair();
    bool CanUseContinue();
    void UseExcuse();
    void UsedContinueButton();
    void SetGameContinuation();
    void ActivateTimePowerUp(float effectiveTime);
    void DeactivateTimePowerUp();
    Ref<System::Collections::IEnumerator> SetTimePowerUpCoro(float effectiveTimeInSeconds);

    // --- pause (GameControllerPause.cpp) ---
    void ShowPausePopup();
    static void TogglePauseGame(bool pause);
    static bool IsGamePaused();
    void ToggleSlowTime(bool slow);
    void CollapsePopup();
    void PopUpResumeButtonPressed();
    void OnBackButtonPressed();
    void OnApplicationPause(bool pauseStatus);
    void AbortCountDown();
    void OnShowHowToPlayPopup();
    void OnHowToPlayPopupClose();

    static void ResetStatics();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GameController>& b);

protected:
    static inline bool s_WholeGameStarted = true;
    static inline int32_t s_CurrentLevel = 0;
    static inline int32_t s_MaxReachedLevel = 0;
    static inline bool s_Debug = false;
    static inline std::vector<std::string> s_AllGameLevels;
    static inline int32_t s_LastLoadedLevel = 0;

private:
    // The controller's tag, made once like a script literal.
    static inline Ref<System::String> s_Tag;
    // GetInstance's search, its answer kept for these epochs.
    [[gnu::noinline]] static const Ref<GameController>& FindAndKeep(uint32_t lists, uint32_t components);

    static int32_t LevelNumber() { return s_CurrentLevel + 1; }
    void InitLevelTimer();
    void InitLevelText();
    void InitLevelScore();
    void InitBgAudio();
    void InitProgressBar();
    void SetBackgroundMusic();
    GameStateEnum FirstState() const;
    void OpenPopupState(const char* popupName);
    GameStateEnum PopNextState();
    // The current tooltip of the level, read through the manager.
    static TooltipManager::TooltipType CurrentTooltip();
    // Acts on a state just taken other than playing.
    void EnterState(GameStateEnum state);
    void EnterPlaying();
    void EnterBonusTime();
    void StartBackgroundMusic();
    void ContinuePlay();
    void ReplayStandingDown();
    // Stops play for an end: notPlaying at once, then the shared end steps.
    void StopPlay();
    void CountFailure() { set_TotalNumOfFailuresInLevel(get_TotalNumOfFailuresInLevel() + 1); }
    void BustPlayer();
    // Every object tagged "Mate" with its Mate; a missing Mate raises.
    std::vector<Ref<Mate>> TaggedMates() const;
    // The mode badge at the timer with the sprite of the resource path.
    void ShowModeSprite(const char* spritePath);
    // The mode failed: the hero is caught after a second's pause.
    void FailMission();
    // Collapses and forgets the shown popup; its in-out animation must exist.
    void CollapseCurrentPopup();
    void ReportEndAchievement(int32_t achievement);
    static int32_t TotalCredits();
    // True when an interstitial may be offered: online or not as asked, ready, no ads not bought.
    static bool InterstitialWanted(bool needsInternet);
};
