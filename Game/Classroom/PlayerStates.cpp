// The hero's copying state, his postures and the end sequences: caught, no
// classmates left, time up, the win with its dance and the continue.
#include <algorithm>
#include <array>

#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Mate.h"
#include "Game/Classroom/Player.h"
#include "Game/Data/GameCenterManager.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/KitText.h"
#include "Game/Screens/AchievementsManager.h"
#include "Game/Screens/NewDanceSequence.h"
#include "Game/Tween/Tween.h"
#include "Platform/ScriptRuntime/Action.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Core/YieldInstructions.h"
#include "ScriptAPI/Math/Random.h"

namespace Brenvik
{
namespace
{
using DivivUvozev::Debug;
using DivivUvozev::Time;
using Posture = Player::ePlayerAnimState;

Ref<System::String> PostureText(const char* text) { return System::String::New(text); }

// Shares its index with kDanceFileNames and _danceNumber, so both tables must keep the same order:
// index 2 shows "SATURDAY NIGHT FEVER" and plays the file "saturday_night_live". An entry left out
// would be a null pointer at the end of the array.
constexpr std::array<const char*, Player::kDanceCount> kDanceShownNames = {
    "CHICKEN NOODLE SOUP", "THE CROSS",       "SATURDAY NIGHT FEVER", "99 PROBLEMS",     "MOONWALK",
    "SKIPPTY HOP",         "EGYPTIAN BOOGIE", "WACKY WAVING",         "THE RUNNING MAN", "FRIDAY NIGHT FLU"};
constexpr std::array<const char*, Player::kDanceCount> kDanceFileNames = {
    "chicken_noodle_soup", "cross", "saturday_night_live", "hiphop",      "zorblet",
    "jump",                "egyptian", "wave",             "running_man", "quimmet"};

// The names one power-up pushes: walking up, walking down, standing up, standing down.
struct PowerUpPostures
{
    const char* powerUp;
    // The position of a name selects its stack in AddPowerUpsAnimationsToAnimStack, so this order
    // and the order of the stacks there must change together.
    std::array<const char*, 4> names;
};
constexpr PowerUpPostures kPowerUpPostures[] = {
    {"teleport", {"joryTeleportUpAnim", "joryTeleportDownAnim", "joryTeleportDownAnim", "joryTeleportDownAnim"}},
    {"ghost", {"ghostUpAnim", "ghostDownAnim", "ghostUpAnim", "ghostDownAnim"}},
    {"magnet", {"joryHoldingMagnetAnim", "joryHoldingMagnetAnim", "joryHoldingMagnetAnim", "joryHoldingMagnetAnim"}},
    {"skates", {"SkatesUpMoving", "SkatesDownMoving", "SkatesUp", "SkatesDown"}},
};

// Dance unlocks that earn an achievement: the new dance count and the achievement.
struct DanceAchievement
{
    int32_t maxDance;
    AchievementsManager::AchievementNames achievement;
};
constexpr DanceAchievement kDanceAchievements[] = {
    {1, AchievementsManager::AchievementNames::Boogie_Down},
    {3, AchievementsManager::AchievementNames::Gettin_Jiggy},
    {7, AchievementsManager::AchievementNames::YOLOSWAG},
};

constexpr int32_t kNewDanceLevelStep = 10;
constexpr int32_t kLastNewDanceLevel = 100;

// The top posture; none before Start has laid the bottom names.
Ref<System::String> TopOf(const Ref<System::Collections::Stack>& stack)
{
    return stack->Count() > 0 ? DivivUvozev::As<System::String>(stack->Peek()) : nullptr;
}
} // namespace

Player::Player()
{
    DanceNames = System::ArrayOf<Ref<System::String>>::New(kDanceCount);
    for (size_t i = 0; i < kDanceShownNames.size(); ++i)
        DanceNames[i] = PostureText(kDanceShownNames[i]);
}

// --- copying state ---

bool Player::IsCheating()
{
    // In Chair mode a missing chair counts as cheating even when the hero is at his seat.
    if (_gameController.Get() && _gameController->currentGameMode == GameController::GameModes::Chair &&
        _gameController->chairIsGone)
        return true;
    // Distance alone is enough, whatever _cheating says; within the threshold the flag decides.
    if (Vector3::Distance(transform()->position(), initialPos) > consideredNotCheating)
        return true;
    return _cheating;
}

void Player::FixedUpdate()
{
    // Only x and y are compared, so a target that differs from the seat just in depth still counts
    // as heading home.
    const bool headingHome = newPos.x == initialPos.x && newPos.y == initialPos.y;
    if (!headingHome)
        return;
    const bool nearSeat = Vector3::Distance(transform()->position(), initialPos) < consideredNotCheating;
    if (_cheating && nearSeat)
    {
        // Cleared on arrival, so the steps sound is stopped and Sit is called once per trip and
        // not on each physics step spent at the seat.
        _cheating = false;
        StopStepsSound();
        Sit();
    }
    if (nearSeat && startMovingTime > 0)
    {
        startMovingTime = 0;
        _cheating = false;
    }
}

void Player::Update()
{
    // The updater runs before PlayAnimation, so a posture it sets is played in the same frame. The
    // posture set by NoMatesLeft below is picked up in the next one.
    if (updater.Get())
        updater->Invoke();
    PlayAnimation();
    if (Playing() && Mate::GetNumberOfMatesInScene() < 1)
        NoMatesLeft();
    if (_teleport && _scaleTime < 1)
    {
        _scaleTime += Time::deltaTime();
        // Interpolates from the current scale and not from a stored start, so the gap closes
        // faster than linearly: steps at 0.1 and 0.2 leave 0.9 and then 0.72 of it.
        transform()->set_localScale(Vector3::Lerp(transform()->localScale(), _targetScale, _scaleTime));
    }
    if (_setDance && DanceAnimator.Get())
    {
        const Ref<System::String> parameter = PostureText("DanceNumber");
        DanceAnimator->SetInteger(parameter, _danceNumber);
        DanceAnimator->gameObject()->SetActive(true);
        // The number is read back and the request is dropped only on a match; otherwise the next
        // Update sets it again.
        if (DanceAnimator->GetInteger(parameter) == _danceNumber)
            _setDance = false;
    }
}

// --- postures ---

void Player::PlayAnimation()
{
    if (_playerAnimState == _prevPlayerAnimState)
        return;
    // Restoring the initial order first keeps the one-step raise for timesup from adding up, and
    // undoes it when another posture follows.
    if (_spriteRenderer.Get())
        _spriteRenderer->set_sortingOrder(_initialOrderInLayer);
    // Recorded before a name is found, so a posture with no name or no sprite to play it is not
    // tried again until the state changes or is marked previousChanged.
    _prevPlayerAnimState = _playerAnimState;
    Ref<System::String> played;
    switch (_playerAnimState)
    {
    case Posture::walkingUp: played = TopOf(_walkingUpAnimStack); break;
    case Posture::walkingDown: played = TopOf(_walkingDownAnimStack); break;
    case Posture::standingDown: played = TopOf(_standingDownAnimStack); break;
    case Posture::busted: played = PostureText("bustedAnim"); break;
    case Posture::win: played = PostureText("winAnim"); break;
    case Posture::timesup:
        if (_spriteRenderer.Get())
            _spriteRenderer->set_sortingOrder(_spriteRenderer->sortingOrder() + 1);
        played = PostureText("timesUpAnim");
        break;
    case Posture::passed: played = PostureText("JoryPassedAnim"); break;
    default: played = TopOf(_standingUpAnimStack); break;
    }
    if (animSprite.Get() && played.Get())
        animSprite->Play(played);
}

void Player::AddPowerUpsAnimationsToAnimStack(Ref<System::String> powerUpName)
{
    // The posture itself may stay the same while the name on top of its stack changes; the marker
    // makes the next PlayAnimation play it anew.
    _prevPlayerAnimState = Posture::previousChanged;
    const std::string name = KitText::Of(powerUpName);
    const Ref<System::Collections::Stack> stacks[] = {_walkingUpAnimStack, _walkingDownAnimStack, _standingUpAnimStack,
                                                      _standingDownAnimStack};
    // A name missing from the table pushes nothing. A known one adds one layer to all four stacks,
    // which keeps them equally deep for the pop.
    for (const PowerUpPostures& postures : kPowerUpPostures)
        if (name == postures.powerUp)
            for (size_t i = 0; i < postures.names.size(); ++i)
                stacks[i]->Push(PostureText(postures.names[i]));
}

void Player::PopTopStackAnimations()
{
    for (const Ref<System::Collections::Stack>& stack :
         {_walkingUpAnimStack, _walkingDownAnimStack, _standingUpAnimStack, _standingDownAnimStack})
        if (stack->Count() > 1)
            stack->Pop();
    _prevPlayerAnimState = Posture::previousChanged;
}

void Player::SetStandingDownAnim()
{
    _playerAnimState = Posture::standingDown;
    // Forces a replay even when the hero was already standing down.
    _prevPlayerAnimState = Posture::previousChanged;
}

// --- end sequences ---

void Player::JoryBustedAnim()
{
    StopStepsSound();
    _playerStopped = true;
    _playerAnimState = Posture::busted;
    if (bustedAC.Get())
        DivivUvozev::AudioSource::PlayClipAtPoint(bustedAC, Vector3{}, 0.85f);
}

void Player::JoryBusted()
{
    // The posture serves as the mark that the sequence has begun, so a repeated call does not play
    // the clip a second time.
    if (_playerAnimState != Posture::busted)
        JoryBustedAnim();
    _playerStopped = true;
}

void Player::NoMatesLeft()
{
    if (_noMatesLeft)
        return;
    // Set before the controller is told, because Update calls this in every frame without
    // classmates while play goes on. ContinuePlay clears it, which lets the sequence run again.
    _noMatesLeft = true;
    JoryBustedAnim();
    _playerStopped = true;
    if (!_gameController.Get())
        ScriptRuntime::ThrowNullReference();
    _gameController->NoMatesLeft();
}

void Player::TimesUp(bool failed, bool newDance)
{
    // A passed level with a new dance skips the times-up posture and goes to the win; with failed
    // set, newDance has no effect.
    if (newDance && !failed)
    {
        JoryWin();
        return;
    }
    StopStepsSound();
    transform()->set_position(transform()->position() + kEndPostureStep);
    _playerStopped = true;
    _playerAnimState = Posture::timesup;
    // Invoke finds the method by its name, so renaming SetPassedAnimState means changing this text
    // too. Until the delay ends a passed level shows the times-up posture.
    if (!failed)
        Invoke(PostureText("SetPassedAnimState"), kPassedDelay);
}

void Player::SetPassedAnimState()
{
    _playerAnimState = Posture::passed;
    if (thumbsUpAC.Get())
        DivivUvozev::AudioSource::PlayClipAtPoint(thumbsUpAC, Vector3{}, 1.0f);
}

void Player::JoryWin()
{
    // The walk is begun before the coroutine, whose loop goes on to the dance as soon as it finds
    // _MovingToDance false.
    MoveToDanceLocation();
    StartCoroutine(PostureText("WinningSequence"));
}

Ref<System::Collections::IEnumerator> Player::WinningSequence()
{
    while (_MovingToDance)
        co_yield DivivUvozev::WaitForSeconds::New(kDanceWaitStep);
    // Must come before the move by kEndPostureStep: PerformDance takes the hero's position for the
    // spotlight and the tune.
    PerformDance();
    _playerStopped = true;
    StopStepsSound();
    transform()->set_position(transform()->position() + kEndPostureStep);
}

bool Player::UnlockNewDance(int32_t level)
{
    Ref<PersistenceManager> saved = PersistenceManager::Instance();
    Ref<UserWrapper> user = saved.Get() ? saved->User : nullptr;
    if (!user.Get())
        ScriptRuntime::ThrowNullReference();
    // Level 20 with MaxDance 1 is due, as 1 < 2, and raises the count to 2; replaying level 20
    // then fails the same test. The count grows by one per call, so at level 50 a count of 2
    // becomes 3 and not 5.
    const bool due = level % kNewDanceLevelStep == 0 && user->MaxDance() < level / kNewDanceLevelStep &&
                     level <= kLastNewDanceLevel;
    if (!due)
    {
        // The upper bound of the integer Range is exclusive, so the added 1 lets the newest dance
        // be drawn; with MaxDance 0 the result is dance 0.
        _danceNumber = DivivUvozev::Random::Range(0, user->MaxDance() + 1);
        return false;
    }
    newDanceActive = true;
    user->set_MaxDance(user->MaxDance() + 1);
    // An exact match is enough because the count rises in steps of one and so passes through each
    // listed value.
    for (const DanceAchievement& reward : kDanceAchievements)
        if (user->MaxDance() == reward.maxDance)
            BrenvikSocialServices::GameCenter::GameCenterManager::ReportAchievement(
                AchievementsManager::GetAchievement(reward.achievement), 100.0,
                System::Action<bool>::New<&Player::OnDanceAchievementReported>(Ref<Player>(this)));
    // The new count is also the index of the new dance, since index 0 can be danced before
    // anything is unlocked.
    _danceNumber = user->MaxDance();
    user->Save();
    return true;
}

void Player::OnDanceAchievementReported(bool result)
{
    Debug::Log(PostureText(result ? "ACHIEVEMENT REPORTING YOOOOO IT WENT: True"
                                  : "ACHIEVEMENT REPORTING YOOOOO IT WENT: False"));
}

void Player::PerformDance()
{
    ShowHero(false);
    if (animSprite.Get())
        animSprite->set_enabled(false);
    // The level number passed is one above the stored one, so a current level of 9 is tested as
    // 10. The call also sets _danceNumber, whichever way it answers.
    const bool unlocked = UnlockNewDance(GameController::GetCurrentLevel() + 1);
    // A tenth dance unlocked beyond the last one, or a count grown past the
    // table, dances the last dance.
    _danceNumber = std::clamp(_danceNumber, 0, kDanceCount - 1);
    if (unlocked)
    {
        // Position and text are handed over before _newDance is activated below, so the sequence
        // has them when it appears.
        if (_newDance.Get())
            if (Ref<NewDanceSequence> sequence = _newDance->GetComponent<NewDanceSequence>(); sequence.Get())
            {
                sequence->SetSpotlightPosition(transform()->position());
                sequence->SetStringToShow(DanceNames[static_cast<size_t>(_danceNumber)]);
                sequence->ShowShare();
            }
        if (_gameController.Get())
            _gameController->sharingInProgress = true;
        if (_newDance.Get())
            _newDance->SetActive(true);
    }
    // Leaves the animator to Update, which passes it _danceNumber and shows it.
    _setDance = true;
    // Dance 3 gives "Audio/Dances/hiphop". If no clip loads, the name is logged and the dance goes
    // on without a tune.
    const std::string tune = std::string("Audio/Dances/") + kDanceFileNames[static_cast<size_t>(_danceNumber)];
    Ref<DivivUvozev::AudioClip> clip =
        DivivUvozev::As<DivivUvozev::AudioClip>(DivivUvozev::Resources::Load(PostureText(tune.c_str())));
    if (clip.Get())
        DivivUvozev::AudioSource::PlayClipAtPoint(clip, transform()->position());
    else
        Debug::Log(PostureText(("No dance tune " + tune).c_str()));
}

void Player::ContinuePlay()
{
    _movementMultiplier = 1;
    _playerStopped = false;
    _noMatesLeft = false;
    transform()->set_position(initialPos);
    // Drops one power-up layer from the postures, if there is one; deeper layers stay.
    PopTopStackAnimations();
    ForceBackToSit();
}

void Player::ScaleNewDanceLetters(Vector3 to)
{
    if (!_newDance.Get())
        return;
    Ref<NewDanceSequence> sequence = _newDance->GetComponent<NewDanceSequence>();
    // Scales just the letters and leaves _newDance active, so pausing and resuming does not
    // restart the sequence object.
    if (sequence.Get() && sequence->lettersToScale.Get())
        Tween::Scale(sequence->lettersToScale, to, kDanceHideTime);
}

void Player::HideDanceOnPause() { ScaleNewDanceLetters(Vector3{0, 0, 0}); }

void Player::RestoreDanceOnResume() { ScaleNewDanceLetters(Vector3{1, 1, 1}); }

void Player::ShowHero(bool shown)
{
    // Switches the renderer and not the object, so Update and the running coroutine go on while
    // the hero is hidden.
    if (Ref<DivivUvozev::Renderer> own = renderer(); own.Get())
        own->set_enabled(shown);
}
} // namespace Brenvik
