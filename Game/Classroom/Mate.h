#pragma once
// Mate: a classmate, on every object tagged "Mate". The player touches it
// to send the hero over; while the hero's trigger overlaps the classmate
// last touched, each physics step runs its copy session, which feeds the
// classmate's copy chunks. A session ends at an exit message or, without
// one, at the second fixed step after the stays stopped (the grace value is
// 0.5 minus the fixed-step clock). Class-wide state: the classmate touched
// last and the leave counters.
#include <cstdint>
#include <vector>

#include "Game/Screens/AchievementsManager.h"
#include "Game/Screens/MyProbabilityGeneratorSc.h"
#include "Platform/ScriptRuntime/Array.h"
#include "ScriptAPI/Animation/Animator.h"
#include "ScriptAPI/Animation/Motion.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Events/RuvovAction.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "Sdk/Scripts/PropertyListReader.h"

class AngerMeterFrontSc;
class Clown;
class GameController;
class MateChunksManager;
class MateFaceSc;
class PowerUpSc;
class ProgressBarFrameSc;
class SceneBuilderSc;
class StopSignRedSc;
class Table;
namespace Brenvik
{
class Player;
}

class Mate : public DivivUvozev::MonoBehaviour
{
public:
    using GameObject = DivivUvozev::GameObject;
    using Vector3 = DivivUvozev::Vector3;
    using AudioClip = DivivUvozev::AudioClip;
    using Dictionary = Brenvik::Plugins::ZOLT::PropertyListDictionary;
    using OnMateDestoryDelegate = DivivUvozev::Events::RuvovAction;

    // The seconds of grace a stay grants; the fixed-step clock is taken off it each step.
    static constexpr float kStayGrace = 0.5f;

    float copyDuration = 1.0f;
    float angerPace = 1.0f;
    float playerStandingXDist = 100;
    float playerStandingYDist = 20;
    Ref<AudioClip> keepMateInClassAC;
    Ref<AudioClip> writingAC;
    Ref<AudioClip> finishedChunkAC;
    Ref<AudioClip> dissapearAC;
    Ref<AudioClip> candyAC;
    Ref<AudioClip> _turnAc;
    Ref<AudioClip> petCryAC;
    int32_t mateBlinkingProbability = 0;
    System::ArrayOf<int32_t> startMateBlinkingRange;
    System::ArrayOf<int32_t> nextMateBlinkingRange;
    int32_t mateBlinks = 0;
    float mateBlinkingTime = 0.3f;
    int32_t fullMateCheatingBar = 1;
    int32_t chunks = 4;
    int32_t greenChunks = 2;
    float delayCopyInterval = 7.0f;
    bool gettingAngry = true;
    Ref<GameObject> mateStopSignPrefab;
    Ref<GameObject> chainOnChairPrefab;
    float xPosDelta = 0;
    float yPosDelta = 0;
    float showUpTime = 0;
    float showingUpInterval = 0;
    float minSleepingTime = 5;
    float maxSleepyingTime = 5;
    float awakeTime = 5;
    bool cry = false;
    float steamHeightDelta = 0;
    float steamHorzDelta = 0;
    float minSignalRate = 5;
    float maxSignalRate = 10;
    float signalDuration = 3;
    Vector3 angryFaceOffset{0, -65, -2};
    Vector3 firstXOffset{0, 0, -2};
    bool reportedBulyAchievement = false;
    bool reportedPetAchievement = false;

    Ref<GameController> _gameController;
    Ref<Brenvik::Player> _player;
    Ref<GameObject> _playerGO;
    Ref<SceneBuilderSc> _scnBuilder;
    Ref<ProgressBarFrameSc> _progBarFront;
    Ref<GameObject> _angerMeterBack;
    Ref<AngerMeterFrontSc> _angerMeter;
    Ref<MateChunksManager> _mateChunkManager;
    Ref<GameObject> _mateStopSign;
    Ref<StopSignRedSc> _mateStopSignSc;
    Ref<DivivUvozev::Animator> _anim;
    Ref<GameObject> _MateFaceGO;
    Ref<MateFaceSc> _MateFaceSc;
    Ref<DivivUvozev::SpriteRenderer> _modeSprite;
    int32_t _myTableLocation = 1;
    Ref<Table> _myTableSc;
    Vector3 _initialPos{};
    Vector3 _playerMoveTo{};
    Ref<PowerUpSc> _powerUpSc;
    bool _letCopyFrom = true;
    bool _angerMeterGoingUp = false;
    float _stillOnTriggerStay = 0;
    bool _onTriggerExitDone = true;
    bool _playAngryAnimation = true;
    bool _notGettingAngryPW = false;
    bool _chainedPW = false;
    Ref<GameObject> _chainOnChair;
    bool _blocking = false;
    bool _isBlinking = false;
    bool _blunkFirstTime = false;
    Ref<MyProbabilityGeneratorSc> _blinkingProbability;
    Ref<Clown> _clown;
    Vector3 _angerMeterDeltaPosition{0, 190, 0};
    std::vector<Ref<OnMateDestoryDelegate>> _registeredDelgateList;
    bool _blockOnMateDestroyDelegatesList = false;

    static inline Ref<GameObject> _lastMateClicked;
    static inline int32_t _numberOfMatesInScene = 0;
    static inline int32_t _totalMatesInClass = 0;
    static inline int32_t _blinkingMateCounter = 0;
    static inline int32_t _maxBlinkingMates = 1;
    static inline int32_t _mateBlinkingResetCounter = 0;

    // --- set-up and level ---
    void Awake();
    void UpdateFromXml(Ref<Dictionary> mateParams);
    void SetInitialTrasform(int32_t i);
    void SetTable(Ref<GameObject> table);
    void MateInstanciate(Ref<GameObject> goToInstanciate);
    void Start();
    void LevelEnded(int32_t level, int32_t remainingSeconds);
    void ResetMate();
    void MateContinued();
    void AnimationEventHandler(Ref<DivivUvozev::Animator> animator, Ref<DivivUvozev::AnimationClip> clip, int32_t frame);

    // --- queries ---
    Ref<GameObject> GetTable();
    int32_t GetMyTableId() const { return _myTableLocation; }
    int32_t GetMyTableLocation() const { return _myTableLocation; }
    Ref<Table> GetMyTableScript();
    Ref<MateChunksManager> GetChunkManager() const;
    Ref<StopSignRedSc> GetMateStopSign() const;
    bool IsBlinking() const { return _isBlinking; }
    bool IsInCopySession() const;
    bool IsPowerUpOnMe() const;
    Ref<ProgressBarFrameSc> GetProgressBarFrame();
    static void UnregisterLastMate() { _lastMateClicked = nullptr; }
    void LetCopyFrom(bool letCopyFrom) { _letCopyFrom = letCopyFrom; }

    // --- touch ---
    void OnMouseDown();
    void OnMouseUp();
    static bool MouseWithoutTouch();
    void TouchedDown();
    void TouchedUp();

    // --- the copy session ---
    void OnTriggerEnter2D(Ref<DivivUvozev::Collider2D> other);
    void OnTriggerStay2D(Ref<DivivUvozev::Collider2D> other);
    void OnTriggerExit2D(Ref<DivivUvozev::Collider2D> other);
    void OnTriggerEnter(Ref<DivivUvozev::Collider> other);
    void OnTriggerStay(Ref<DivivUvozev::Collider> other);
    void OnTriggerExit(Ref<DivivUvozev::Collider> other);
    void TriggerEnter();
    void TriggerStay();
    void TriggerExit();
    void FixedUpdate();
    void StopCopyingSound();
    Ref<IEnumerator> StopAudioInXSecondsCoro(float seconds);

    // --- power-ups ---
    void SetPowerUp(Ref<PowerUpSc> pwSc);
    void TakePowerUp();
    void RealTakePowerUp(Ref<PowerUpSc> powSc);
    // One chunk copied at once; false while the classmate cannot be copied from.
    bool CopyOneChunkInstantaly();
    void ActivateCandyPowerUp(float effectiveTime);
    void DeactivateCandyPowerUp();
    void ActivateChainPW(float effectiveTime);
    void DeactivateChainPW();
    static void StopPowerupMusic();
    static void PlayPowerupMusic() {}

    // --- looks ---
    void SetBlocking(bool blocking);
    void ActivateAngryAnim();
    void DeactivateAngryAnim();
    // Shows the hidden mode sprite; true when it was hidden.
    bool EnableMateAngryFace();
    void ShowAngryFace();
    void HideAngryFace();
    void MoveAngryFaceToPos(Vector3 pos);
    void HideBlockingAndAngry();
    void ShowFront();
    void Unrender();
    void ResetModeSprite();
    void PrepareAngryModeForMate();
    void PrepareFirstModeForMate();
    void PrepareAngelModeForMate();
    Ref<IEnumerator> ActivateCandyPowerUpCoro(float effectiveTime);
    // Tells how an achievement report went.
    void OnAchievementReported(bool result);

    // --- leaving (MateLeaving.cpp) ---
    static constexpr float kNotPlayingRecheck = 2;
    static constexpr float kSkippedAttemptWait = 0.1f;
    static constexpr float kAfterBlinkStartWait = 1;
    static constexpr float kTooltipBlinkWait = 0.8f;
    static constexpr int32_t kModeSpriteBlinks = 8;
    static constexpr float kModeSpriteBlinkStep = 0.3f;
    static constexpr int32_t kChainBlinks = 14;
    static constexpr float kChainBlinkStep = 0.1f;
    static constexpr Vector3 kChainOffset{-20, -100, 0};
    static constexpr float kChainInFront = 10;
    // Set as the classmate leaves: the refreshed count no longer sees it.
    bool _leftClass = false;

    void StartMatePeriodicBehaviour();
    void StopMatePeriodicBehaviour();
    void RestartMatePeriodicBehaviour();
    void StartBlink();
    Ref<IEnumerator> BlinkingMateCoro(bool waitForTooltip);
    void KeepMateInClass();
    Ref<IEnumerator> ModeSpriteBlinkCoro();
    Ref<IEnumerator> ActivateChainPWCoro(float effectiveTime);
    Ref<GameObject> InstantiateChainOnChair();
    // Recounted from the objects tagged "Mate" (those leaving excluded) when 0 or less.
    static int32_t GetNumberOfMatesInScene();
    Ref<IEnumerator> MatePeriodicAnimation();

    // --- the destruction event ---
    void RegisterOnDestroyDelegate(Ref<OnMateDestoryDelegate> del);
    void UnregisterOnDestroyDelegate(Ref<OnMateDestoryDelegate> del);
    void OnDestroy();

    static void ResetStatics();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Mate>& b);

private:
    // The classmates tagged "Mate" that have not left the class.
    static int32_t CountMatesInClass();
    void LeaveClass();
    bool IsHero(const Ref<GameObject>& other) const;
    bool IsLastClicked() const;
    bool GameFrozenBlocksTouch();
    void RepairLostPowerUp();
    // The mode sprite made from a prefab of the resources at the classmate's position + offset.
    void PrepareModeSprite(const char* prefab, Vector3 offset);
    // Reports the achievement at 100 %, the answer logged.
    void ReportMateAchievement(AchievementsManager::AchievementNames achievement);
};
