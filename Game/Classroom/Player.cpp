/*
 * Finds or makes the hero, seats him and moves him along paths to classmates, to the dance spot
 * and home. MoveToPosition and MoveToDanceLocation set the target, duration and stop distance and
 * then ask the seeker for a path; OnSeekerPathComplete starts the MoveTo coroutine with it, and
 * MoveTo may hand over to TeleportMoveCoro. Contacts end a walk by setting
 * _collideWithDestination, which MoveTo reads in each step. initialPos is the seat and _returning
 * marks the way home, so much of the control flow hangs on these two.
 */
#include "Game/Classroom/Player.h"

#include <algorithm>
#include <cmath>

#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Mate.h"
#include "Game/Classroom/PlayerTableMarkSc.h"
#include "Game/Classroom/SceneBuilderSc.h"
#include "Game/Classroom/ScoreSc.h"
#include "Game/Classroom/Table.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Kit/KitText.h"
#include "Game/Pathfinding/PathSeeker.h"
#include "Game/Screens/PlayerModel.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Core/YieldInstructions.h"
#include "ScriptAPI/Physics2D/Collision2D.h"

namespace Brenvik
{
namespace
{
using DivivUvozev::Debug;
using DivivUvozev::Time;
using DivivUvozev::Vector3;

Ref<System::String> HeroText(const char* text) { return System::String::New(text); }

constexpr DivivUvozev::Quaternion kNoRotation{0, 0, 0, 0};
constexpr int32_t kFemaleHero = 1;
constexpr int32_t kDanceLevelStep = 10;
constexpr int32_t kLastDanceLevel = 99;
} // namespace

// --- getting and seating the hero ---

Ref<Player> Player::GetInstance()
{
    // The search by tag comes first, so a hero already in the scene is used again and a new one is
    // made only when there is none.
    Ref<GameObject> hero = GameObject::FindWithTag(HeroText("Player"));
    if (hero == nullptr)
    {
        Ref<PlayerModel> model = PlayerModel::Instance();
        // Without a player model the choice falls on the prefab that is not the female one.
        const bool female = model != nullptr && model->get_CharacterType() == kFemaleHero;
        Ref<DivivUvozev::Object> prefab =
            DivivUvozev::Resources::Load(HeroText(female ? "Prefabs/Player/PlayerFemale" : "Prefabs/Player/Player"));
        // _myTableLocation is static, so the seat is known here before there is a hero to ask.
        if (prefab != nullptr)
            hero = As<GameObject>(
                Instantiate(prefab, Table::GetXYZPosition(_myTableLocation) + kMadeAtSeatOffset, kNoRotation));
    }
    return hero == nullptr ? Ref<Player>() : hero->GetComponent<Player>();
}

void Player::Awake()
{
    _spriteRenderer = GetComponent<DivivUvozev::SpriteRenderer>();
    if (_spriteRenderer != nullptr)
        _initialOrderInLayer = _spriteRenderer->sortingOrder();
    // Both scales start as the scene's own. The teleport sets _targetScale to a width of 0 and
    // later back to _initialScale, so _initialScale must be taken before any teleport.
    _initialScale = _targetScale = transform()->localScale();
    _sceneBuilder = SceneBuilderSc::GetInstance();
}

void Player::Start()
{
    animSprite = GetComponent<DivivUvozev::Animator>();
    table = GameObject::FindWithTag(HeroText("Table"));
    _gameController = GameController::GetInstance();
    _playerAnimState = ePlayerAnimState::sitting;
    if (DanceAnimator != nullptr)
        DanceAnimator->gameObject()->SetActive(false);
    if (Ref<GameObject> score = GameObject::FindWithTag(HeroText("Score")); score != nullptr)
        _scoreSc = score->GetComponent<ScoreSc>();
    _seeker = GetComponent<PathSeeker>();
    _noMatesLeft = false;
    // Each stack gets its ordinary animation name as its first entry here, below whatever is
    // pushed later.
    _walkingUpAnimStack->Push(HeroText("walkingUpAnim"));
    _walkingDownAnimStack->Push(HeroText("walkingDownAnim"));
    _standingDownAnimStack->Push(HeroText("downAnim"));
    _standingUpAnimStack->Push(HeroText("upAnim"));
    // The deltas are added before initialPos is recorded, so the seat he returns to includes them.
    // In the other order he would walk back to a place beside the one he started from.
    transform()->set_position(transform()->position() + Vector3{xPosDelta, yPosDelta, 0});
    initialPos = newPos = transform()->position();
    if (_gameController != nullptr)
        _gameController->RegisterLevelEndedDelegate(
            GameController::LevelEndedDelegate::New<&Player::LevelEnded>(Ref<Player>(this)));
    // The stored level counts from 0. Level 9 becomes 10, a multiple of ten, and the new dance is
    // made if MaxDance() is below 1; level 99 becomes 100 and needs MaxDance() below 10. Level 109
    // would also give a multiple of ten but lies past the last dance level.
    const int32_t level = GameController::GetCurrentLevel() + 1;
    if (level % kDanceLevelStep == 0 && GameController::GetCurrentLevel() <= kLastDanceLevel)
    {
        Ref<PersistenceManager> saved = PersistenceManager::Instance();
        if (saved != nullptr && saved->User != nullptr && saved->User->MaxDance() < level / kDanceLevelStep)
            _newDance = As<GameObject>(
                Instantiate(DivivUvozev::Resources::Load(HeroText("Prefabs/Dances/NewDanceSequence"))));
    }
    Ref<Updater> empty = Updater::New<&Player::Empty>(Ref<Player>(this));
    // Empty is removed before it is added, so a further run of Start does not put it into the
    // updater a second time.
    updater = Updater::Combine(Updater::Remove(updater, empty), empty);
}

void Player::LevelEnded(int32_t, int32_t) { DeactivatePowerUps(); }

// Without a section the present values stay. Start adds xPosDelta and yPosDelta to the position,
// so they have to be read before then to shift the seat.
void Player::UpdateFromXml(Ref<SceneBuilderSc>, Ref<Brenvik::Plugins::ZOLT::PropertyListDictionary> section)
{
    if (section == nullptr)
        return;
    goingDuration = SceneBuilderSc::GetPref(section, HeroText("goingDuration"), goingDuration);
    returningDuration = SceneBuilderSc::GetPref(section, HeroText("returningDuration"), returningDuration);
    xPosDelta = SceneBuilderSc::GetPref(section, HeroText("xPosDelta"), xPosDelta);
    yPosDelta = SceneBuilderSc::GetPref(section, HeroText("yPosDelta"), yPosDelta);
}

void Player::SetPlayerTableInstance(Ref<SceneBuilderSc>, int32_t seat)
{
    _myTableLocation = seat;
    // The seat must be set before the mark is fetched, because GetPlayerTableMark places the mark
    // by _myTableLocation.
    SetInitialTransform(seat);
    _playerTableMarkGO = GetPlayerTableMark();
}

// Puts the hero at the table plus the seat offset. initialPos is not changed here: Start takes it
// from the transform afterwards.
void Player::SetInitialTransform(int32_t seat)
{
    _myTableLocation = seat;
    transform()->set_position(Table::GetXYZPosition(seat));
    transform()->set_position(transform()->position() + kSeatOffset);
    SetPlayerPosAsWP();
}

void Player::SetPlayerPosAsWP()
{
    // The waypoint is made once and then only moved. If the scene has no WayPoints object none is
    // made, and the next call tries again.
    if (_myWayPoint == nullptr)
        if (Ref<GameObject> wayPoints = GameObject::FindWithTag(HeroText("WayPoints")); wayPoints != nullptr)
        {
            _myWayPoint = GameObject::New(HeroText("playerWP"));
            _myWayPoint->transform()->set_parent(wayPoints->transform());
        }
    if (_myWayPoint != nullptr)
        _myWayPoint->transform()->set_position(transform()->position());
}

Ref<DivivUvozev::GameObject> Player::GetPlayerTableMark()
{
    Ref<GameObject> mark = GameObject::FindWithTag(HeroText("PlayerTableMark"));
    // A mark already in the scene is used again. A new one needs a seat of at least 1 and the
    // builder's prefab; with neither a mark nor these the method returns null.
    if (mark == nullptr && _myTableLocation >= 1)
    {
        Ref<SceneBuilderSc> builder = SceneBuilderSc::GetInstance();
        if (builder != nullptr && builder->PlayerTableMarkPrefab != nullptr)
            mark = As<GameObject>(
                Instantiate(builder->PlayerTableMarkPrefab, Table::GetXYZPosition(_myTableLocation), kNoRotation));
        if (mark != nullptr)
        {
            if (Ref<PlayerTableMarkSc> placer = mark->GetComponent<PlayerTableMarkSc>(); placer != nullptr)
                placer->SetInitialTransform(_myTableLocation);
            if (Ref<DivivUvozev::Renderer> shown = mark->renderer(); shown != nullptr)
                shown->set_enabled(true);
        }
    }
    if (mark == nullptr)
        return nullptr;
    if (Ref<PlayerTableMarkSc> placer = mark->GetComponent<PlayerTableMarkSc>(); placer != nullptr)
        placer->SetInitialTransform(_myTableLocation);
    return mark;
}

// Only the renderer is turned off; the mark itself stays in the scene and in _playerTableMarkGO.
void Player::RemovePlayerTableMark()
{
    if (_playerTableMarkGO != nullptr)
        if (Ref<DivivUvozev::Renderer> shown = _playerTableMarkGO->renderer(); shown != nullptr)
            shown->set_enabled(false);
}

// --- asking for walks ---

bool Player::Playing() const
{
    // Without a controller this is false, so MoveToPosition and Sit then do nothing.
    return _gameController != nullptr && _gameController->GetGameState() == GameController::GameStateEnum::playing;
}

void Player::MoveToPosition(Vector3 target, float stopXDistance, Ref<GameObject> targetObject)
{
    // While he is stopped or the game is not in its playing state the request is dropped, not kept
    // for later.
    if (_playerStopped || !Playing())
        return;
    _targetGO = std::move(targetObject);
    _returning = false;
    _movingDuration = goingDuration;
    // A target within half the table's size of the seat is the seat itself.
    const Vector3 tableScale = table != nullptr ? table->transform()->lossyScale() : Vector3{};
    // One axis at or beyond half the size is enough to count as away. With a table scale of 200 by
    // 100 and the seat at the origin, a target at (90, 40) is the seat and one at (90, 60) is not.
    // Without a table both halves are 0, so a target counts as away even when it equals the seat.
    if (std::fabs(target.x - initialPos.x) >= tableScale.x * 0.5f ||
        std::fabs(target.y - initialPos.y) >= tableScale.y * 0.5f)
        newPos = target;
    else
    {
        newPos = initialPos;
        _returning = true;
        _movingDuration = returningDuration;
    }
    PlayAnimation();
    // Set before the path is asked for, because the walk that the answer starts reads it.
    _stopXDistance = stopXDistance;
    RequestPath();
}

void Player::MoveToDanceLocation()
{
    // This flag lets the walk run outside the playing state: OnSeekerPathComplete would otherwise
    // drop the path, and MoveTo would not end it at the stop distance.
    _MovingToDance = true;
    Ref<GameObject> spot = GameObject::Find(HeroText("DanceLocation"));
    _targetGO = spot;
    _returning = false;
    _movingDuration = goingDuration;
    _movementMultiplier = kDanceMultiplier;
    // If the scene has no dance spot he heads for his seat instead.
    newPos = spot != nullptr ? spot->transform()->position() : initialPos;
    _stopXDistance = kDanceStopDistance;
    RequestPath();
}

// Asks for a path from where he stands to newPos. The walk itself begins only when the seeker
// calls OnSeekerPathComplete; without a seeker there is none.
void Player::RequestPath()
{
    if (_seeker == nullptr)
        return;
    _seeker->StartPath(transform()->position(), newPos,
                       Path::OnPathDelegate::New<&Player::OnSeekerPathComplete>(Ref<Player>(this)));
}

void Player::OnSeekerPathComplete(Ref<Path> result)
{
    // The answer may come after the game has left the playing state. Such a path is dropped, and
    // the steps of an earlier walk are silenced.
    if (!Playing() && !_MovingToDance)
    {
        StopStepsSound();
        return;
    }
    if (result == nullptr)
        return;
    if (result->error)
    {
        Debug::LogError(KitText::Join("OnSeekerPathComplete error True : ", result->errorLog));
        return;
    }
    // The points are copied into an array of the walk's own, so the coroutine does not depend on
    // the path object while it runs over many frames.
    System::ArrayOf<Vector3> points = System::ArrayOf<Vector3>::New(result->vectorPath.Length());
    std::copy(result->vectorPath.begin(), result->vectorPath.end(), points.begin());
    StopStepsSound();
    // A walk still under way has to end before the new one starts; two running at once would both
    // set his position in the same frame. It is started by name so that this stop can find it.
    StopCoroutine(HeroText("MoveTo"));
    StartCoroutine(HeroText("MoveTo"), Ref<System::Object>(points.Get()));
}

// --- walking ---

void Player::CameHome()
{
    // Shared by the two ways of arriving home, on foot in MoveTo and by teleport.
    _returning = false;
    _cheating = false;
    ResetScoreMultiplier();
}

void Player::ResetScoreMultiplier()
{
    if (_scoreSc != nullptr)
        _scoreSc->ResetScoreMultipliers();
}

// Walks the path one step a frame, segment by segment. It ends early on a contact with the target
// or, on the way home or to the dance, within the stop distance of the last point.
Ref<System::Collections::IEnumerator> Player::MoveTo(System::ArrayOf<Vector3> path)
{
    // A contact left over from the last walk would otherwise end this one at its first step.
    _collideWithDestination = false;
    if (Time::timeScale() != 0 && Playing())
        PlayStepsSound();
    else
        StopStepsSound();
    // The teleport replaces the whole walk, so this coroutine ends before it sets _isMoving or the
    // walking animation.
    if (_teleport)
    {
        StartCoroutine(TeleportMoveCoro(path));
        co_return;
    }
    const int32_t count = path.IsNull() ? 0 : static_cast<int32_t>(path.Length());
    // Only an end at least kWalkingDownRise below him counts as down. If that were 10 and he stood
    // at y 60, an end at 50 would be down and one at 51 up, so a level path shows the walking up
    // animation.
    if (animSprite != nullptr && count > 0)
        _playerAnimState = path[count - 1].y + kWalkingDownRise <= transform()->position().y
                               ? ePlayerAnimState::walkingDown
                               : ePlayerAnimState::walkingUp;
    _isMoving = true;
    startMovingTime = Time::time();
    if (_gameController != nullptr && _gameController->currentGameMode == GameController::GameModes::Chair)
        _gameController->RemovePlayerChair();
    Vector3 segmentTarget{};
    for (int32_t i = 0; i < count; ++i)
    {
        const Vector3 point = path[i];
        // A repeated point ends the walk there; so does a first point at the origin.
        if (point == segmentTarget)
            co_return;
        const Vector3 segmentStart = transform()->position();
        segmentTarget = point;
        float t = 0;
        while (t < 1)
        {
            // t is kept while he is stopped, so he goes on from the same place in the segment
            // afterwards.
            while (_playerStopped)
                co_yield DivivUvozev::WaitForSeconds::New(kStoppedRecheck);
            const float length = Vector3::Distance(segmentStart, segmentTarget);
            // t is the share of the segment done, so the step is divided by its length. A segment
            // twice as long gets half the share per frame, and his speed stays kWalkPace *
            // _movementMultiplier / _movingDuration on each of them.
            const float step = Time::deltaTime() * kWalkPace * _movementMultiplier / (_movingDuration * length);
            // A segment of no length or a duration of 0 would give no finite step: the hero is at its end.
            t = std::isfinite(step) ? t + step : 1;
            // t may run past 1, as from 0.9 to 1.1 with a step of 0.2. The limit puts him exactly
            // on the point, where the next segment starts.
            transform()->set_position(Vector3::Lerp(segmentStart, segmentTarget, std::min(t, 1.0f)));
            const float toEnd = Vector3::Distance(transform()->position(), path[count - 1]);
            // The stop distance counts only on the way home and to the dance. On a walk to a
            // classmate, nearness alone does not end it; the contact does.
            if (_collideWithDestination || (_returning && toEnd < _stopXDistance) ||
                (_MovingToDance && toEnd < _stopXDistance))
            {
                StopStepsSound();
                // Home he takes his seat itself: a hero left within the stop distance
                // but not on the seat would be sent home again in every frame.
                if (path[count - 1] == initialPos)
                {
                    transform()->set_position(initialPos);
                    CameHome();
                }
                _playerAnimState = ePlayerAnimState::idle;
                _isMoving = false;
                _MovingToDance = false;
                co_return;
            }
            // One step a frame: without this yield the whole path would be walked within a single
            // frame.
            co_yield nullptr;
        }
    }
}

// Ends the coroutine and the sound only. _returning, _cheating and the animation state keep their
// values, unlike in ForceBackToSit.
void Player::StopMoveTo()
{
    StopCoroutine(HeroText("MoveTo"));
    StopStepsSound();
}

// Narrows him to nothing, waits, moves him in one go and widens him again. He lands on the first
// path point within the stop distance of the end, or on his seat if the path leads home.
Ref<System::Collections::IEnumerator> Player::TeleportMoveCoro(System::ArrayOf<Vector3> path)
{
    StopStepsSound();
    _isMoving = false;
    _playerAnimState = ePlayerAnimState::idle;
    _cheating = false;
    _scaleTime = 0.4f;
    const Vector3 scale = transform()->localScale();
    // Only the width goes to 0; height and depth stay as they are at this moment.
    _targetScale = {0, scale.y, scale.z};
    co_yield DivivUvozev::WaitForSeconds::New(kTeleportShrinkWait);
    // He may have been caught during the wait. Then he must stay where he is, so the jump is given
    // up.
    if (_playerAnimState == ePlayerAnimState::busted)
        co_return;
    const int32_t count = path.IsNull() ? 0 : static_cast<int32_t>(path.Length());
    if (count == 0)
        co_return;
    const Vector3 last = path[count - 1];
    // Home he takes the seat itself, without a search for a landing point and without the effect.
    if (last == initialPos)
    {
        CameHome();
        _scaleTime = 0.4f;
        _targetScale = _initialScale;
        transform()->set_position(initialPos);
        co_return;
    }
    // With a stop distance of 150 and points 300, 120 and 0 away from the last one, he lands on
    // the second, index 1. That keeps him beside the target instead of on top of it.
    int32_t landing = 0;
    while (landing < count && !(Vector3::Distance(path[landing], last) < _stopXDistance))
        ++landing;
    if (landing == count)
        co_return;
    const Vector3 effectOffset{0, 0, -1};
    Ref<DivivUvozev::Object> effect = DivivUvozev::Resources::Load(HeroText("Prefabs/PowerUps/TeleportEffect"));
    if (effect != nullptr)
        Instantiate(effect, transform()->position() + effectOffset, DivivUvozev::Quaternion::identity());
    // The effect is made once before and once after this line, so one shows where he left and the
    // other where he arrived.
    transform()->set_position(path[landing]);
    if (effect != nullptr)
        Instantiate(effect, transform()->position() + effectOffset, DivivUvozev::Quaternion::identity());
    _scaleTime = 0.93f;
    _targetScale = _initialScale;
    // A landing away from the seat counts as cheating at once. The flag was cleared at the start,
    // so it is false during the shrinking.
    _cheating = true;
}

// --- going back and sitting ---

void Player::ReturnToChair()
{
    // A second request on the way home, or one made at the seat, does nothing, so repeated clicks
    // do not ask for new paths.
    if (_returning || Vector3::Distance(transform()->position(), initialPos) < kAtSeatDistance)
        return;
    _returning = true;
    // The target equals initialPos, so with a table MoveToPosition finds it to be the seat and
    // picks returningDuration. The null object means that no trigger contact can end this walk.
    MoveToPosition(initialPos, 1, nullptr);
}

void Player::Sit()
{
    if (_playerStopped || !Playing())
        return;
    _returning = false;
    _playerAnimState = ePlayerAnimState::sitting;
    transform()->set_position(initialPos);
}

// Unlike Sit this has no conditions, so it also works while he is stopped or the game is not
// playing. The walk is stopped before he is placed, as its next step would move him off the seat
// again.
void Player::ForceBackToSit()
{
    _returning = false;
    _cheating = false;
    StopStepsSound();
    StopCoroutine(HeroText("MoveTo"));
    _playerAnimState = ePlayerAnimState::sitting;
    transform()->set_position(initialPos);
}

void Player::PlayerOnOwnChair()
{
    // Cleared here and not in Sit, which may return early while he is stopped.
    _cheating = false;
    StopStepsSound();
    Sit();
}

// --- sound ---

void Player::PlayStepsSound()
{
    if (Ref<DivivUvozev::AudioSource> steps = GetComponent<DivivUvozev::AudioSource>(); steps != nullptr)
        steps->Play();
}

void Player::StopStepsSound()
{
    if (Ref<DivivUvozev::AudioSource> steps = GetComponent<DivivUvozev::AudioSource>(); steps != nullptr)
        steps->Stop();
}

// --- contacts ---

void Player::OnCollisionEnter2D(Ref<DivivUvozev::Collision2D> other)
{
    if (other == nullptr)
        return;
    Ref<GameObject> touched = other->gameObject();
    Debug::Log(KitText::Join("Player.OnCollisionEnter2D ", touched != nullptr ? touched->name() : nullptr));
    if (touched == nullptr)
        return;
    // His own table sits him down only on the way home (leaving his seat he
    // brushes it too, and sitting then would pull him back), and it ends that
    // walk: left running, the walk would carry him past his seat again.
    if (KitText::Of(touched->tag()) == "PlayerTable" && _returning)
    {
        _cheating = false;
        StopStepsSound();
        Sit();
        // Sit has just cleared _returning, so the stop distance no longer ends the walk and this
        // flag has to. MoveTo then finds that the path led home and calls CameHome, which resets
        // the score multipliers.
        _collideWithDestination = true;
    }
    // His solid collider never ends a walk at a classmate: it stands above
    // his trigger, so walking up to one in the row ahead it meets her first
    // and would stop him short, his trigger off her, copying never begun. He
    // arrives when his trigger meets her (TriggerOn), the contact that copies.
}

void Player::TriggerOn(const Ref<DivivUvozev::Collider2D>& other)
{
    if (other == nullptr)
        return;
    Ref<GameObject> touched = other->gameObject();
    const Ref<System::String> tag = touched->tag();
    // The score is told only when the classmate differs from the last one touched: contacts with
    // A, A and B make two calls, and going back to A makes a third.
    if (tag != nullptr && tag->View() == u"Mate" && touched != _lastMateForScore)
    {
        _lastMateForScore = touched;
        if (_scoreSc != nullptr)
            _scoreSc->StartingNextChunkDiffMate();
    }
    // Only the object he was sent to ends the walk, so he can brush past other classmates on his
    // way.
    if (_targetGO != nullptr && touched == _targetGO)
        _collideWithDestination = true;
}

void Player::MouseOnHero()
{
    // With a time scale of 0 the game stands still, and a click on him is ignored.
    if (Time::timeScale() == 0)
        return;
    // The last classmate is let go before he turns home.
    Mate::UnregisterLastMate();
    ReturnToChair();
}

void Player::OnControllerColliderHit(Ref<DivivUvozev::ControllerColliderHit> hit)
{
    Ref<DivivUvozev::Collider> touched = hit != nullptr ? hit->collider() : nullptr;
    Ref<System::String> touchedName = touched != nullptr ? touched->gameObject()->name() : nullptr;
    Debug::Log(KitText::Join(name(), "::OnCollisionEnter ", touchedName));
}

void Player::OnDestroy()
{
    Debug::Log(KitText::Join(name(), "OnDestroy()"));
    // The updater's calls and the controller's level-ended handler target this hero.
    updater = nullptr;
    // The delegate built here has the same target and method as the one Start registered, and that
    // is how the controller can match the two.
    if (_gameController != nullptr)
        _gameController->UnRegisterLevelEndedDelegate(
            GameController::LevelEndedDelegate::New<&Player::LevelEnded>(Ref<Player>(this)));
}

void Player::DescribeScriptClass(ScriptRuntime::ClassBuilder<Player>& b)
{
    using P = Player;
    // Marks running state as private and not serialized. The fields listed without it keep the
    // default flags, and _myTableLocation, being static, is only private.
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    // The walk is started and stopped by the string MoveTo, so the method's name in this list and
    // those literals have to change together.
    b.Name("Brenvik", "Player")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("bustedAC", &P::bustedAC)
        .Field("winAC", &P::winAC)
        .Field("thumbsUpAC", &P::thumbsUpAC)
        .Field("teleportAC", &P::teleportAC)
        .Field("invisibleAC", &P::invisibleAC)
        .Field("abductionAC", &P::abductionAC)
        .Field("candyAC", &P::candyAC)
        .Field("freezeAC", &P::freezeAC)
        .Field("excuseSounds", &P::excuseSounds)
        .Field("goingPace", &P::goingPace)
        .Field("returningPace", &P::returningPace)
        .Field("tableCloseProximity", &P::tableCloseProximity)
        .Field("cheatingByLookingGoingUp", &P::cheatingByLookingGoingUp)
        .Field("consideredNotCheating", &P::consideredNotCheating)
        .Field("goingDuration", &P::goingDuration)
        .Field("returningDuration", &P::returningDuration)
        .Field("movingMethod", &P::movingMethod)
        .Field("xPosDelta", &P::xPosDelta)
        .Field("yPosDelta", &P::yPosDelta)
        .Field("haloRenderer", &P::haloRenderer)
        .Field("updater", &P::updater, kept)
        .Field("_movingDuration", &P::_movingDuration, kept)
        .Field("initialPos", &P::initialPos, kept)
        .Field("newPos", &P::newPos, kept)
        .Field("animSprite", &P::animSprite, kept)
        .Field("table", &P::table, kept)
        .Field("_returning", &P::_returning, kept)
        .Field("_gameController", &P::_gameController, kept)
        .Field("_cheating", &P::_cheating, kept)
        .Field("_playerStopped", &P::_playerStopped, kept)
        .Field("_playerChairInitialPosition", &P::_playerChairInitialPosition, kept)
        .Field("_gameObject", &P::_gameObject, kept)
        .Field("_playerAnimState", &P::_playerAnimState, kept)
        .Field("_prevPlayerAnimState", &P::_prevPlayerAnimState, kept)
        .Field("startMovingTime", &P::startMovingTime, kept)
        .StaticField("_myTableLocation", &P::_myTableLocation, ScriptRuntime::kFieldPrivate)
        .Field("_isMoving", &P::_isMoving, kept)
        .Field("_playerTableMarkGO", &P::_playerTableMarkGO, kept)
        .Field("_scoreSc", &P::_scoreSc, kept)
        .Field("_seeker", &P::_seeker, kept)
        .Field("_stopXDistance", &P::_stopXDistance, kept)
        .Field("_lastMateForScore", &P::_lastMateForScore, kept)
        .Field("_noMatesLeft", &P::_noMatesLeft, kept)
        .Field("_invisible", &P::_invisible, kept)
        .Field("_teleport", &P::_teleport, kept)
        .Field("_spriteRenderer", &P::_spriteRenderer, kept)
        .Field("_walkingUpAnimStack", &P::_walkingUpAnimStack, kept)
        .Field("_walkingDownAnimStack", &P::_walkingDownAnimStack, kept)
        .Field("_standingDownAnimStack", &P::_standingDownAnimStack, kept)
        .Field("_standingUpAnimStack", &P::_standingUpAnimStack, kept)
        .Field("_myWayPoint", &P::_myWayPoint, kept)
        .Field("_initialOrderInLayer", &P::_initialOrderInLayer, kept)
        .Field("_targetScale", &P::_targetScale, kept)
        .Field("_initialScale", &P::_initialScale, kept)
        .Field("_scaleTime", &P::_scaleTime, kept)
        .Field("_collideWithDestination", &P::_collideWithDestination, kept)
        .Field("_targetGO", &P::_targetGO, kept)
        .Field("_sceneBuilder", &P::_sceneBuilder, kept)
        .Field("ghostEffectiveTimeInSeconds", &P::ghostEffectiveTimeInSeconds)
        .Field("ghostBlinkTime", &P::ghostBlinkTime)
        .Field("ghostBlinkFrequency", &P::ghostBlinkFrequency)
        .Field("_newDance", &P::_newDance, kept)
        .Field("_setDance", &P::_setDance, kept)
        .Field("_MovingToDance", &P::_MovingToDance, kept)
        .Field("_movementMultiplier", &P::_movementMultiplier, kept)
        .Field("DanceAnimator", &P::DanceAnimator)
        .Field("_danceNumber", &P::_danceNumber, kept)
        .Field("newDanceActive", &P::newDanceActive)
        .Field("DanceNames", &P::DanceNames, kept)
        .Method<&P::GetInstance>("GetInstance")
        .Method<&P::Awake>("Awake")
        .Method<&P::Start>("Start")
        .Method<&P::Empty>("Empty")
        .Method<&P::LevelEnded>("LevelEnded")
        .Method<&P::UpdateFromXml>("UpdateFromXml")
        .Method<&P::SetPlayerTableInstance>("SetPlayerTableInstance")
        .Method<&P::SetInitialTransform>("SetInitialTransform")
        .Method<&P::SetPlayerPosAsWP>("SetPlayerPosAsWP")
        .Method<&P::GetPlayerTableMark>("GetPlayerTableMark")
        .Method<&P::RemovePlayerTableMark>("RemovePlayerTableMark")
        .Method<&P::MoveToPosition>("MoveToPosition")
        .Method<&P::MoveToDanceLocation>("MoveToDanceLocation")
        .Method<&P::OnSeekerPathComplete>("OnSeekerPathComplete")
        .Method<&P::MoveTo>("MoveTo")
        .Method<&P::StopMoveTo>("StopMoveTo")
        .Method<&P::TeleportMoveCoro>("TeleportMoveCoro")
        .Method<&P::ReturnToChair>("ReturnToChair")
        .Method<&P::Sit>("Sit")
        .Method<&P::ForceBackToSit>("ForceBackToSit")
        .Method<&P::PlayerOnOwnChair>("PlayerOnOwnChair")
        .Method<&P::IsMoving>("IsMoving")
        .Method<&P::IsStopped>("IsStopped")
        .Method<&P::StopPlayer>("StopPlayer")
        .Method<&P::IsCheating>("IsCheating")
        .Method<&P::IsCheatingAndNotInvisible>("IsCheatingAndNotInvisible")
        .Method<&P::IsInvisable>("IsInvisable")
        .Method<&P::ConsiderNotCheeting>("ConsiderNotCheeting")
        .Method<&P::FixedUpdate>("FixedUpdate")
        .Method<&P::Update>("Update")
        .Method<&P::PlayAnimation>("PlayAnimation")
        .Method<&P::AddPowerUpsAnimationsToAnimStack>("AddPowerUpsAnimationsToAnimStack")
        .Method<&P::PopTopStackAnimations>("PopTopStackAnimations")
        .Method<&P::WalkingUp>("WalkingUp")
        .Method<&P::StandingUp>("StandingUp")
        .Method<&P::SetStandingDownAnim>("SetStandingDownAnim")
        .Method<&P::JoryBustedAnim>("JoryBustedAnim")
        .Method<&P::JoryBusted>("JoryBusted")
        .Method<&P::NoMatesLeft>("NoMatesLeft")
        .Method<&P::TimesUp>("TimesUp")
        .Method<&P::SetPassedAnimState>("SetPassedAnimState")
        .Method<&P::JoryWin>("JoryWin")
        .Method<&P::WinningSequence>("WinningSequence")
        .Method<&P::PerformDance>("PerformDance")
        .Method<&P::ContinuePlay>("ContinuePlay")
        .Method<&P::HideDanceOnPause>("HideDanceOnPause")
        .Method<&P::RestoreDanceOnResume>("RestoreDanceOnResume")
        .Method<&P::OnDanceAchievementReported>("OnDanceAchievementReported")
        .Method<&P::ActivateCandyPowerUp>("ActivateCandyPowerUp")
        .Method<&P::DeactivateCandyPowerUp>("DeactivateCandyPowerUp")
        .Method<&P::CandyCoro>("CandyCoro")
        .Method<&P::ActivateSkatesPowerUp>("ActivateSkatesPowerUp")
        .Method<&P::DeactivateSkatesPowerUp>("DeactivateSkatesPowerUp")
        .Method<&P::SetSkatesCoro>("SetSkatesCoro")
        .Method<&P::ActivateTeleportPW>("ActivateTeleportPW")
        .Method<&P::DeactivateTeleportPW>("DeactivateTeleportPW")
        .Method<&P::ActivateTeleportPWCoro>("ActivateTeleportPWCoro")
        .Method<&P::SetInvisible>("SetInvisible")
        .Method<&P::SetVisible>("SetVisible")
        .Method<&P::InvisibilityGhostPowerupUpdater>("InvisibilityGhostPowerupUpdater")
        .Method<&P::ActivateGotMagnetPW>("ActivateGotMagnetPW")
        .Method<&P::ActivateGotMagnetPWCoro>("ActivateGotMagnetPWCoro")
        .Method<&P::ActivateAbductionPowerUp>("ActivateAbductionPowerUp")
        .Method<&P::DeactivateAbductionPowerUp>("DeactivateAbductionPowerUp")
        .Method<&P::ActivateFreezeTimePowerUp>("ActivateFreezeTimePowerUp")
        .Method<&P::ActivateExcusePickUp>("ActivateExcusePickUp")
        .Method<&P::DeactivatePowerUps>("DeactivatePowerUps")
        .Method<&P::PlayPowerupMusic>("PlayPowerupMusic")
        .Method<&P::StopPowerupMusic>("StopPowerupMusic")
        .Method<&P::PlayStepsSound>("PlayStepsSound")
        .Method<&P::StopStepsSound>("StopStepsSound")
        .Method<&P::StopSounds>("StopSounds")
        .Method<&P::OnCollisionEnter2D>("OnCollisionEnter2D")
        .Method<&P::OnCollisionStay2D>("OnCollisionStay2D")
        .Method<&P::OnTriggerEnter2D>("OnTriggerEnter2D")
        .Method<&P::OnTriggerStay2D>("OnTriggerStay2D")
        .Method<&P::OnTriggerExit2D>("OnTriggerExit2D")
        .Method<&P::OnMouseDown>("OnMouseDown")
        .Method<&P::OnMouseUp>("OnMouseUp")
        .Method<&P::OnControllerColliderHit>("OnControllerColliderHit")
        .Method<&P::OnDestroy>("OnDestroy");
}

} // namespace Brenvik
