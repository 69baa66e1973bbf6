#pragma once
// Brenvik.Player: the hero. He is made from his prefab when the level has
// none, seated at his table (the seat becomes the way point "playerWP"),
// sent to a classmate, a table or the dance spot along the path graph by
// his path seeker, and brought back to his seat. A walk to a target object
// ends when his trigger meets it; a walk home or to the dance spot ends
// within the stop distance of the path's end. The copying state, the animation stacks,
// the power-up effects and the end sequences build on these fields.
#include <cstdint>

#include "Game/Pathfinding/Path.h"
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Coroutine.h"
#include "Platform/ScriptRuntime/New.h"
#include "Platform/ScriptRuntime/Stack.h"
#include "ScriptAPI/Animation/Animator.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Events/RuvovAction.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Physics/ControllerColliderHit.h"
#include "ScriptAPI/Physics2D/Collision2D.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"
#include "Sdk/Scripts/PropertyListReader.h"

class GameController;
class PathSeeker;
class SceneBuilderSc;
class ScoreSc;

namespace Brenvik
{
class Player : public DivivUvozev::MonoBehaviour
{
public:
    using Vector3 = DivivUvozev::Vector3;
    using GameObject = DivivUvozev::GameObject;
    using AudioClip = DivivUvozev::AudioClip;
    using Updater = DivivUvozev::Events::RuvovAction;
    using IEnumerator = System::Collections::IEnumerator;

    enum class ePlayerAnimState : int32_t
    {
        idle = 0,
        walkingUp = 1,
        walkingDown = 2,
        sitting = 3,
        standingUp = 4,
        standingDown = 5,
        busted = 6,
        win = 7,
        timesup = 8,
        passed = 9,
        previousChanged = 10,
    };
    // The dance tunes' file names, by dance number.
    enum class DancesFileNames : int32_t
    {
        chicken_noodle_soup = 0,
        cross = 1,
        saturday_night_live = 2,
        hiphop = 3,
        zorblet = 4,
        jump = 5,
        egyptian = 6,
        wave = 7,
        running_man = 8,
        quimmet = 9,
    };
    static constexpr int32_t kDanceCount = 10;

    // Where a made hero stands against his seat, and his seat against the table.
    static constexpr Vector3 kMadeAtSeatOffset{0, 20, -1};
    static constexpr Vector3 kSeatOffset{0, 40, -1};
    // World units a second at multiplier 1 and duration factor 1.
    static constexpr float kWalkPace = 300;
    static constexpr float kStoppedRecheck = 0.2f;
    static constexpr float kTeleportShrinkWait = 0.2f;
    static constexpr float kDanceMultiplier = 5;
    static constexpr float kDanceStopDistance = 5;
    static constexpr float kAtSeatDistance = 0.05f;
    // The target lies "up" unless it is this much below the hero.
    static constexpr float kWalkingDownRise = 60;
    // The last two seconds of a timed power-up blink in eight steps.
    static constexpr float kWarningBlinkTime = 2;
    static constexpr int32_t kWarningBlinks = 8;
    static constexpr float kWarningBlinkStep = 0.25f;
    // Ghost time runs this much faster than play time.
    static constexpr float kGhostTimePace = 1.135f;
    static constexpr float kGhostBlinkPace = 7;
    static constexpr float kGhostAlpha = 0.6f;
    static constexpr float kMagnetPostureTime = 0.5f;
    static constexpr float kSkatesMultiplier = 4;
    static constexpr float kPassedDelay = 1.5f;
    static constexpr float kDanceWaitStep = 0.1f;
    static constexpr float kDanceHideTime = 0.01f;
    // The hero steps this far towards the camera for the end postures.
    static constexpr Vector3 kEndPostureStep{0, 0, -7};

    Ref<AudioClip> bustedAC;
    Ref<AudioClip> winAC;
    Ref<AudioClip> thumbsUpAC;
    Ref<AudioClip> teleportAC;
    Ref<AudioClip> invisibleAC;
    Ref<AudioClip> abductionAC;
    Ref<AudioClip> candyAC;
    Ref<AudioClip> freezeAC;
    System::ArrayOf<Ref<AudioClip>> excuseSounds;
    float goingPace = 400;
    float returningPace = 400;
    float tableCloseProximity = 5;
    float cheatingByLookingGoingUp = 50;
    float consideredNotCheating = 100;
    float goingDuration = 0.9f;
    float returningDuration = 0.9f;
    int32_t movingMethod = 1;
    float xPosDelta = 0;
    float yPosDelta = 0;
    Ref<DivivUvozev::SpriteRenderer> haloRenderer;
    Ref<Updater> updater;
    float _movingDuration = 0.9f;
    Vector3 initialPos{};
    Vector3 newPos{};
    Ref<DivivUvozev::Animator> animSprite;
    Ref<GameObject> table;
    bool _returning = false;
    Ref<GameController> _gameController;
    bool _cheating = false;
    bool _playerStopped = false;
    Vector3 _playerChairInitialPosition{};
    Ref<GameObject> _gameObject;
    ePlayerAnimState _playerAnimState = ePlayerAnimState::sitting;
    ePlayerAnimState _prevPlayerAnimState = ePlayerAnimState::idle;
    float startMovingTime = 0;
    static inline int32_t _myTableLocation = 0;
    bool _isMoving = false;
    Ref<GameObject> _playerTableMarkGO;
    Ref<ScoreSc> _scoreSc;
    Ref<PathSeeker> _seeker;
    float _stopXDistance = 0;
    Ref<GameObject> _lastMateForScore;
    bool _noMatesLeft = false;
    bool _invisible = false;
    bool _teleport = false;
    Ref<DivivUvozev::SpriteRenderer> _spriteRenderer;
    Ref<System::Collections::Stack> _walkingUpAnimStack = MakeRef<System::Collections::Stack>();
    Ref<System::Collections::Stack> _walkingDownAnimStack = MakeRef<System::Collections::Stack>();
    Ref<System::Collections::Stack> _standingDownAnimStack = MakeRef<System::Collections::Stack>();
    Ref<System::Collections::Stack> _standingUpAnimStack = MakeRef<System::Collections::Stack>();
    Ref<GameObject> _myWayPoint;
    int32_t _initialOrderInLayer = 0;
    Vector3 _targetScale{};
    Vector3 _initialScale{};
    float _scaleTime = 1.1f;
    bool _collideWithDestination = false;
    Ref<GameObject> _targetGO;
    Ref<SceneBuilderSc> _sceneBuilder;
    float ghostEffectiveTimeInSeconds = 0;
    float ghostBlinkTime = 1;
    float ghostBlinkFrequency = 0;
    Ref<GameObject> _newDance;
    bool _setDance = false;
    bool _MovingToDance = false;
    float _movementMultiplier = 1;
    Ref<DivivUvozev::Animator> DanceAnimator;
    int32_t _danceNumber = 0;
    bool newDanceActive = false;
    System::ArrayOf<Ref<System::String>> DanceNames;

    // The hero on the object tagged "Player", else one made from the chosen
    // hero's prefab at the seat; null when neither can be had.
    static Ref<Player> GetInstance();

    Player();
    void Awake();
    void Start();
    void Empty() {}
    void LevelEnded(int32_t level, int32_t stars);

    void UpdateFromXml(Ref<SceneBuilderSc> builder, Ref<Brenvik::Plugins::ZOLT::PropertyListDictionary> section);
    void SetPlayerTableInstance(Ref<SceneBuilderSc> builder, int32_t seat);
    void SetInitialTransform(int32_t seat);
    void SetPlayerPosAsWP();
    Ref<GameObject> GetPlayerTableMark();
    void RemovePlayerTableMark();

    void MoveToPosition(Vector3 target, float stopXDistance, Ref<GameObject> targetObject);
    void MoveToDanceLocation();
    void OnSeekerPathComplete(Ref<Path> result);
    Ref<IEnumerator> MoveTo(System::ArrayOf<Vector3> path);
    void StopMoveTo();
    Ref<IEnumerator> TeleportMoveCoro(System::ArrayOf<Vector3> path);
    void ReturnToChair();
    void Sit();
    void ForceBackToSit();
    void PlayerOnOwnChair();

    bool IsMoving() const { return _isMoving; }
    bool IsStopped() const { return _playerStopped; }
    void StopPlayer() { _playerStopped = true; }

    // --- copying state (PlayerStates.cpp) ---
    // Copying when the chair is gone in the chair mode, when farther than
    // consideredNotCheating from the seat, else while _cheating is set.
    bool IsCheating();
    bool IsCheatingAndNotInvisible() { return !_invisible && IsCheating(); }
    bool IsInvisable() const { return _invisible; }
    void ConsiderNotCheeting() { _cheating = false; }
    void FixedUpdate();
    void Update();

    // --- animation stacks ---
    void PlayAnimation();
    void AddPowerUpsAnimationsToAnimStack(Ref<System::String> powerUpName);
    // Pops one posture from each stack; the bottom names always stay.
    void PopTopStackAnimations();
    void WalkingUp() { _playerAnimState = ePlayerAnimState::walkingUp; }
    void StandingUp() { _playerAnimState = ePlayerAnimState::standingUp; }
    void SetStandingDownAnim();

    // --- end sequences ---
    void JoryBustedAnim();
    void JoryBusted();
    void NoMatesLeft();
    void TimesUp(bool failed, bool newDance);
    void SetPassedAnimState();
    void JoryWin();
    Ref<IEnumerator> WinningSequence();
    void PerformDance();
    void ContinuePlay();
    void HideDanceOnPause();
    void RestoreDanceOnResume();
    // Logs how a dance achievement report went.
    void OnDanceAchievementReported(bool result);

    // --- power-ups (PlayerPowerUps.cpp) ---
    void ActivateCandyPowerUp(float effectiveTime);
    void DeactivateCandyPowerUp();
    Ref<IEnumerator> CandyCoro(float effectiveTime);
    void ActivateSkatesPowerUp(float effectiveTime);
    void DeactivateSkatesPowerUp();
    Ref<IEnumerator> SetSkatesCoro(float effectiveTime);
    void ActivateTeleportPW(float effectiveTime);
    void DeactivateTeleportPW();
    Ref<IEnumerator> ActivateTeleportPWCoro(float effectiveTime);
    void SetInvisible(float effectiveTime);
    void SetVisible();
    void InvisibilityGhostPowerupUpdater();
    void ActivateGotMagnetPW();
    Ref<IEnumerator> ActivateGotMagnetPWCoro();
    void ActivateAbductionPowerUp(float effectiveTime);
    void DeactivateAbductionPowerUp();
    void ActivateFreezeTimePowerUp(float effectiveTime);
    void ActivateExcusePickUp();
    void DeactivatePowerUps();
    static void PlayPowerupMusic(Ref<AudioClip> clip);
    static void StopPowerupMusic();

    void PlayStepsSound();
    void StopStepsSound();
    void StopSounds() { StopStepsSound(); }

    void OnCollisionEnter2D(Ref<DivivUvozev::Collision2D> other);
    void OnCollisionStay2D(Ref<DivivUvozev::Collision2D> other) { OnCollisionEnter2D(std::move(other)); }
    void OnTriggerEnter2D(Ref<DivivUvozev::Collider2D> other) { TriggerOn(other); }
    void OnTriggerStay2D(Ref<DivivUvozev::Collider2D> other) { TriggerOn(other); }
    void OnTriggerExit2D(Ref<DivivUvozev::Collider2D>) {}
    void OnMouseDown() { MouseOnHero(); }
    void OnMouseUp() { MouseOnHero(); }
    // A move of a character controller on the hero touched something: logged only.
    void OnControllerColliderHit(Ref<DivivUvozev::ControllerColliderHit> hit);
    void OnDestroy();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Player>& b);

private:
    void TriggerOn(const Ref<DivivUvozev::Collider2D>& other);
    void MouseOnHero();
    bool Playing() const;
    // Asks the seeker for the walk to `newPos`; without a seeker nothing walks.
    void RequestPath();
    // The walk came home: not returning, not copying, the multiplier reset.
    void CameHome();
    void ResetScoreMultiplier();
    // The hero's own renderer switched on or off.
    void ShowHero(bool shown);
    void SetSpriteAlpha(float alpha);
    // Unlocks the next dance for level number `level` when it is due; true when unlocked.
    bool UnlockNewDance(int32_t level);
    void ScaleNewDanceLetters(Vector3 to);
};
} // namespace Brenvik
