/*
 * Turns a tap on a classmate into a walk of the hero, and the hero's contact with the classmate
 * into copying, anger and power-ups. TouchedDown stores the tapped object in the static
 * _lastMateClicked, and the trigger steps let just that mate be copied from. TriggerStay feeds the
 * chunk manager, while FixedUpdate lets it decrease and closes a contact that is no longer
 * renewed. Awake must run before UpdateFromXml, which fills the generator made there, and
 * UpdateFromXml before Start, which passes the settings to the chunk manager.
 */
#include "Game/Classroom/Mate.h"

#include <string>

#include "Game/Classroom/AngerMeterFrontSc.h"
#include "Game/Classroom/Clown.h"
#include "Game/Classroom/CopyBarToBarSc.h"
#include "Game/Classroom/DebugWindow.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/MagicianMateSc.h"
#include "Game/Classroom/MateChunksManager.h"
#include "Game/Classroom/MateFaceSc.h"
#include "Game/Classroom/Player.h"
#include "Game/Classroom/PowerUpManagementSc.h"
#include "Game/Classroom/PowerUpSc.h"
#include "Game/Classroom/ProgressBarFrameSc.h"
#include "Game/Classroom/SceneBuilderSc.h"
#include "Game/Classroom/StopSignRedSc.h"
#include "Game/Classroom/Table.h"
#include "Game/Classroom/Teacher.h"
#include "Game/Classroom/TooltipManager.h"
#include "Game/Classroom/thrownPapaerSc.h"
#include "Game/Data/GameServiceButtons.h"
#include "Game/Kit/KitText.h"
#include "Game/Kit/ZQUBgMusicMng.h"
#include "Game/Screens/MyProbabilityGeneratorSc.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Resources.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Input/Input.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Random.h"

namespace
{
using DivivUvozev::Debug;
using DivivUvozev::GameObject;
using DivivUvozev::Vector3;

Ref<System::String> MateText(const std::string& text) { return System::String::New(text); }

// The seating offset of a classmate by its object's name.
Vector3 SeatingOffset(const std::string& name)
{
    // The match is on the whole name, so "athletic2" would get the default offset at the end.
    if (name == "athletic")
        return {0, 80, 0};
    if (name == "buly")
        return {0, 40, 0};
    if (name == "magician")
        return {0, 50, 0};
    if (name == "dude")
        return {15, 20, 0};
    return {0, 20, 0};
}

// Reads a "min"/"max" range when the key holds a dictionary; anything else keeps it.
void ReadRange(const Ref<Mate::Dictionary>& mateParams, const char* key, System::ArrayOf<int32_t>& range)
{
    // A missing key leaves the value null and another type makes the cast null; in both cases the
    // range stays as it was. The range must already have two elements, which Awake provides.
    Ref<System::Object> value;
    mateParams->TryGetValue(MateText(key), value);
    Ref<Mate::Dictionary> bounds = DivivUvozev::As<Mate::Dictionary>(value);
    if (bounds == nullptr)
        return;
    range[0] = SceneBuilderSc::GetPref(bounds, MateText("min"), range[0]);
    range[1] = SceneBuilderSc::GetPref(bounds, MateText("max"), range[1]);
}

System::ArrayOf<int32_t> MateRange(int32_t low, int32_t high)
{
    // Every call makes a new array, so a bound that ReadRange writes for one mate does not show up
    // in another's range.
    System::ArrayOf<int32_t> range = System::ArrayOf<int32_t>::New(2);
    range[0] = low;
    range[1] = high;
    return range;
}

// The millisecond part of the wall clock, 0 to 999.
int32_t WallClockMillisecond()
{
    // A tick is 100 nanoseconds, so 10000 of them make a millisecond. For example 12345678 ticks
    // give 1234 milliseconds, and the remainder is 234.
    return static_cast<int32_t>((System::DateTime::Now().Ticks() / 10000) % 1000);
}
} // namespace

void Mate::ResetStatics()
{
    // These values belong to the class and not to an object, so they outlive the mates of a scene
    // until they are set back here. Dropping _lastMateClicked also lets go of the object that was
    // tapped last.
    _lastMateClicked = nullptr;
    _numberOfMatesInScene = 0;
    _totalMatesInClass = 0;
    _blinkingMateCounter = 0;
    _maxBlinkingMates = 1;
    _mateBlinkingResetCounter = 0;
}

// --- set-up and level ---

void Mate::Awake()
{
    _anim = GetComponent<DivivUvozev::Animator>();
    // A prefab that does not give the ranges leaves them empty: the defaults then hold.
    if (startMateBlinkingRange.IsNull() || startMateBlinkingRange.Length() < 2)
        startMateBlinkingRange = MateRange(90, 95);
    if (nextMateBlinkingRange.IsNull() || nextMateBlinkingRange.Length() < 2)
        nextMateBlinkingRange = MateRange(95, 100);
    // UpdateFromXml uses the generator without a null test, so it has to exist from here on.
    if (_blinkingProbability == nullptr)
        _blinkingProbability = MyProbabilityGeneratorSc::New(MateText(""));
}

void Mate::UpdateFromXml(Ref<Dictionary> mateParams)
{
    using B = SceneBuilderSc;
    gettingAngry = B::GetPref(mateParams, MateText("gettingAngry"), gettingAngry);
    copyDuration = B::GetPref(mateParams, MateText("copyDuration"), copyDuration);
    angerPace = B::GetPref(mateParams, MateText("angerPace"), angerPace);
    mateBlinks = B::GetPref(mateParams, MateText("mateBlinks"), mateBlinks);
    mateBlinkingTime = B::GetPref(mateParams, MateText("mateBlinkingTime"), mateBlinkingTime);
    fullMateCheatingBar = B::GetPref(mateParams, MateText("fullMateCheatingBar"), fullMateCheatingBar);
    chunks = B::GetPref(mateParams, MateText("chunks"), chunks);
    greenChunks = B::GetPref(mateParams, MateText("greenChunks"), greenChunks);
    delayCopyInterval = B::GetPref(mateParams, MateText("delayCopyInterval"), delayCopyInterval);
    mateBlinkingProbability = B::GetPref(mateParams, MateText("mateBlinkingProbability"), mateBlinkingProbability);
    // Static, unlike the settings around it: what is read for one mate sets the limit for the
    // whole class.
    _maxBlinkingMates = B::GetPref(mateParams, MateText("maxBlinkingMates"), _maxBlinkingMates);
    // Emptied first, so that a second call does not add a second pair of weights. The two weights
    // make up 100: a probability of 30 gives "true" 30 and "false" 70.
    _blinkingProbability->Clear();
    _blinkingProbability->Add(MateText("true"), mateBlinkingProbability);
    _blinkingProbability->Add(MateText("false"), 100 - mateBlinkingProbability);
    ReadRange(mateParams, "startMateBlinkingRange", startMateBlinkingRange);
    ReadRange(mateParams, "nextMateBlinkingRange", nextMateBlinkingRange);
    xPosDelta = B::GetPref(mateParams, MateText("xPosDelta"), xPosDelta);
    yPosDelta = B::GetPref(mateParams, MateText("yPosDelta"), yPosDelta);
    showUpTime = B::GetPref(mateParams, MateText("showUpTime"), showUpTime);
    showingUpInterval = B::GetPref(mateParams, MateText("showingUpInterval"), showingUpInterval);
    minSleepingTime = B::GetPref(mateParams, MateText("minSleepingTime"), minSleepingTime);
    maxSleepyingTime = B::GetPref(mateParams, MateText("maxSleepyingTime"), maxSleepyingTime);
    awakeTime = B::GetPref(mateParams, MateText("awakeTime"), awakeTime);
    minSignalRate = B::GetPref(mateParams, MateText("minSignalRate"), minSignalRate);
    maxSignalRate = B::GetPref(mateParams, MateText("maxSignalRate"), maxSignalRate);
    signalDuration = B::GetPref(mateParams, MateText("signalDuration"), signalDuration);
    // Switched on last, when the signal rates and the other settings above are already stored.
    if (Ref<Clown> clown = GetComponent<Clown>(); clown != nullptr)
        clown->set_enabled(true);
}

void Mate::SetInitialTrasform(int32_t i)
{
    // Kept for later look-ups: Start and GetMyTableScript find the table by it, and TriggerStay
    // passes it to the teacher.
    _myTableLocation = i;
    const std::string name = KitText::Of(gameObject()->name());
    const Vector3 offset = SeatingOffset(name);
    _initialPos = Table::GetXYZPosition(i);
    // An "athletic" mate at a table at (100, 200, 5) is seated at (100, 280, 4): offset 80 in y
    // and one less in z.
    transform()->set_position(Vector3{_initialPos.x + offset.x, _initialPos.y + offset.y, _initialPos.z - 1});
    // Read back after the move, so _initialPos ends up as the seat and no longer as the table's
    // own position.
    _initialPos = transform()->position();
    if (name == "athletic")
    {
        Ref<DivivUvozev::Transform> paper = transform()->Find(MateText("thrownPapar"));
        // The target is a child of the paper, which is a child of the mate. If either is missing
        // the error is logged and the seating goes on to the stop sign.
        Ref<DivivUvozev::Transform> target = paper == nullptr ? nullptr : paper->Find(MateText("papaerTarget"));
        if (target == nullptr)
            Debug::LogError(MateText("didn't find child transform"));
        else
        {
            const bool leftColumn = i == 1 || i == 4 || i == 7;
            const Vector3 at = transform()->position();
            // The target is put 40 to one side and its y is mirrored about 1000. A mate at (100,
            // 300) on table 4 gets a target at (140, 1700), on table 5 at (60, 1700). Its z is
            // left alone.
            target->set_position(Vector3{at.x + (leftColumn ? 40.0f : -40.0f), 2000 - at.y, target->position().z});
        }
    }
    // A mate can be seated again, as the magician is on each return; the sign it already has is
    // then moved along and no second one is made.
    if (_mateStopSign != nullptr)
    {
        _mateStopSign->transform()->set_position(transform()->position());
        _mateStopSignSc->SetInitialTransform(transform());
    }
    else
        MateInstanciate(mateStopSignPrefab);
}

void Mate::SetTable(Ref<GameObject> table)
{
    _myTableSc = table->GetComponent<Table>();
    // A table that already has a mate keeps it, but this mate still remembers the table as its
    // own.
    if (_myTableSc != nullptr && _myTableSc->GetMate() == nullptr)
        _myTableSc->SetMate(gameObject());
}

void Mate::MateInstanciate(Ref<GameObject> goToInstanciate)
{
    // Handles just the stop sign prefab and ignores another object. With no prefab at all, a call
    // with mateStopSignPrefab compares null with null and goes on to the error log below.
    if (goToInstanciate.Get() != mateStopSignPrefab.Get())
        return;
    // A classmate without a sign prefab has no sign: logged below, and the seating goes on.
    if (_mateStopSign == nullptr && mateStopSignPrefab != nullptr)
        _mateStopSign = DivivUvozev::As<GameObject>(
            DivivUvozev::Object::Instantiate(mateStopSignPrefab, Vector3{}, DivivUvozev::Quaternion{0, 0, 0, 0}));
    if (_mateStopSign == nullptr)
    {
        Debug::LogError(MateText("111 NO MATE STOP SIGN !!!!"));
        return;
    }
    // As a child the sign follows the mate. This method runs from the seating and again from
    // Start, and the second run finds the existing sign and sets it up once more.
    _mateStopSign->transform()->set_parent(transform());
    _mateStopSignSc = _mateStopSign->GetComponent<StopSignRedSc>();
    if (_mateStopSignSc != nullptr)
        _mateStopSignSc->SetInitialTransform(transform());
    // Hidden last, after its position has been set.
    _mateStopSign->SetActive(false);
}

void Mate::Start()
{
    reportedBulyAchievement = false;
    reportedPetAchievement = false;
    _gameController = GameController::GetInstance();
    _player = Brenvik::Player::GetInstance();
    // IsHero compares against this object, so contacts are ignored until it is set.
    _playerGO = _player->gameObject();
    _scnBuilder = SceneBuilderSc::GetInstance();
    ++_numberOfMatesInScene;
    // The scene must already hold an object tagged "ProgBarFrame", since its component is fetched
    // straight from the result.
    _progBarFront = GameObject::FindWithTag(MateText("ProgBarFrame"))->GetComponent<ProgressBarFrameSc>();
    // A meter missing from the resources is the missing meter logged below, not an error that ends Start.
    if (Ref<DivivUvozev::Object> meterPrefab = DivivUvozev::Resources::Load(MateText("Prefabs/Classroom2/AngerMeterBack"));
        meterPrefab != nullptr)
        _angerMeterBack = DivivUvozev::As<GameObject>(DivivUvozev::Object::Instantiate(meterPrefab));
    if (_angerMeterBack != nullptr)
    {
        Ref<DivivUvozev::Transform> meter = _angerMeterBack->transform();
        // The script sits on the first child of the meter prefab; a prefab without children leaves
        // _angerMeter null, which is logged below.
        _angerMeter = meter->childCount() > 0 ? meter->GetChild(0)->GetComponent<AngerMeterFrontSc>() : nullptr;
        const Vector3 at = transform()->position();
        // Placed in world coordinates beside the mate first, then attached so that it moves with
        // the mate.
        meter->set_position(Vector3{at.x + _angerMeterDeltaPosition.x, at.y + _angerMeterDeltaPosition.y,
                                    at.z + _angerMeterDeltaPosition.z});
        meter->set_parent(transform());
        if (Ref<DivivUvozev::Renderer> look = _angerMeterBack->renderer(); look != nullptr)
            look->set_enabled(false);
    }
    if (_angerMeterBack == nullptr || _angerMeter == nullptr)
        Debug::Log(MateText(KitText::Of(gameObject()->name()) + " mate anger meter was not instantiated"));
    // A table that is not found leaves the one given by SetTable in place.
    if (Ref<GameObject> table = _scnBuilder->GetTableGameObject(_myTableLocation); table != nullptr)
        _myTableSc = table->GetComponent<Table>();
    // Started by name because TriggerEnter and TriggerStay stop it by that name while the hero
    // copies.
    StartCoroutine(MateText("MatePeriodicAnimation"));
    if (_MateFaceGO != nullptr)
        _MateFaceSc = _MateFaceGO->GetComponent<MateFaceSc>();
    DivivUvozev::Random::set_seed(WallClockMillisecond());
    // Must come before the chunk manager is made, as the sign is one of the things handed to it.
    MateInstanciate(mateStopSignPrefab);
    // Built from the settings as they are now, and after the anger meter and the sign. Those two
    // may still be null if their prefabs were missing.
    _mateChunkManager = MateChunksManager::New(_angerMeter, gameObject(), chunks, greenChunks, fullMateCheatingBar,
                                               copyDuration, angerPace, delayCopyInterval, gettingAngry, _mateStopSign);
    transform()->Translate(xPosDelta, yPosDelta, 0);
    _letCopyFrom = true;
    _gameController->RegisterLevelEndedDelegate(GameController::LevelEndedDelegate::New<&Mate::LevelEnded>(Ref<Mate>(this)));
    // No contact is open yet. With false here, FixedUpdate would run the exit steps for a contact
    // that never began.
    _onTriggerExitDone = true;
    switch (_gameController->currentGameMode)
    {
    case GameController::GameModes::Anger: PrepareAngryModeForMate(); break;
    case GameController::GameModes::First: PrepareFirstModeForMate(); break;
    case GameController::GameModes::Angel: PrepareAngelModeForMate(); break;
    default: break;
    }
    _clown = GetComponent<Clown>();
    // The counters are shared, so each mate that starts sets them to zero again for the whole
    // class.
    _blinkingMateCounter = 0;
    _mateBlinkingResetCounter = 0;
    // Counted from the tagged objects and not by adding up, so the result does not depend on the
    // order in which the mates start.
    _totalMatesInClass = static_cast<int32_t>(GameObject::FindGameObjectsWithTag(MateText("Mate")).Length());
}

void Mate::LevelEnded(int32_t, int32_t)
{
    // The controller holds this delegate and may call it after the mate is destroyed; a reference
    // made from such an object tests as null.
    if (Ref<Mate>(this) == nullptr)
        return;
    StopAllCoroutines();
    ShowFront();
}

void Mate::ResetMate()
{
    if (_clown != nullptr)
        _clown->ResetClown();
}

void Mate::MateContinued()
{
    // The magician alone has something to do when a failed level goes on; other mates have no such
    // component and nothing happens.
    if (Ref<MagicianMateSc> magician = GetComponent<MagicianMateSc>(); magician != nullptr)
        magician->ContinueMagician();
}

void Mate::AnimationEventHandler(Ref<DivivUvozev::Animator>, Ref<DivivUvozev::AnimationClip>, int32_t)
{
    if (transform()->childCount() == 0)
        return;
    // Looks at the first child and no other, so the paper must stay first among the mate's
    // children, which also include the sign and the meter.
    if (Ref<thrownPapaerSc> paper = transform()->GetChild(0)->GetComponent<thrownPapaerSc>(); paper != nullptr)
        paper->ThrowPaper();
}

// --- queries ---

Ref<GameObject> Mate::GetTable() { return _myTableSc == nullptr ? Ref<GameObject>() : _myTableSc->gameObject(); }

Ref<Table> Mate::GetMyTableScript()
{
    // Looked up on first use, for callers that come before Start has set it. A failed look-up
    // stays null and is tried again on the next call.
    if (_myTableSc == nullptr)
    {
        // Location 0 is replaced by 1 and stored, so later users of the location see 1 as well.
        if (_myTableLocation == 0)
            _myTableLocation = 1;
        Ref<GameObject> table = SceneBuilderSc::GetInstance()->GetTableGameObject(_myTableLocation);
        _myTableSc = table == nullptr ? Ref<Table>() : table->GetComponent<Table>();
    }
    return _myTableSc;
}

Ref<MateChunksManager> Mate::GetChunkManager() const { return _mateChunkManager; }
Ref<StopSignRedSc> Mate::GetMateStopSign() const { return _mateStopSignSc; }
bool Mate::IsPowerUpOnMe() const { return _powerUpSc != nullptr; }

bool Mate::IsInCopySession() const { return _mateChunkManager != nullptr && _mateChunkManager->IsInCopySession(); }

Ref<ProgressBarFrameSc> Mate::GetProgressBarFrame()
{
    // The answer replaces the cached bar, so the next call starts from the one found last.
    _progBarFront = CopyBarToBarSc::GetProgressBarFrame(_progBarFront);
    return _progBarFront;
}

// --- touch ---

// The mouse messages of a touch come beside the touch manager's own call:
// only a press with no touch in its frame is a tap of its own.
bool Mate::MouseWithoutTouch() { return DivivUvozev::Input::touchCount() == 0; }

void Mate::OnMouseDown()
{
    // With nonStickyCheating on, mouse messages do nothing, and a tap arrives through direct calls
    // of TouchedDown and TouchedUp.
    if (MouseWithoutTouch() && !GameController::GetInstance()->nonStickyCheating)
        TouchedDown();
}

void Mate::OnMouseUp()
{
    if (MouseWithoutTouch() && !GameController::GetInstance()->nonStickyCheating)
        TouchedUp();
}

// Compares the object itself, not its name. The const_cast is there because this query is const
// and gameObject() is called on a non-const mate.
bool Mate::IsLastClicked() const { return _lastMateClicked != nullptr && _lastMateClicked.Get() == const_cast<Mate*>(this)->gameObject().Get(); }

// A frozen game lets a touch through only for the tooltip it explains.
bool Mate::GameFrozenBlocksTouch()
{
    if (DivivUvozev::Time::timeScale() != 0)
        return false;
    // Two tooltips qualify: "tap before he leaves" on a mate that is blinking, and the power-up
    // one on a mate that carries one. Any other touch is swallowed while the time scale is exactly
    // 0.
    const TooltipManager::TooltipType current = TooltipManager::Instance()->CurrentTooltip;
    const bool explained = (current == TooltipManager::TooltipType::TapBeforeHeLeaves && _isBlinking) ||
                           (current == TooltipManager::TooltipType::PowerUp && IsPowerUpOnMe());
    if (!explained)
        return true;
    // The tooltip has done its work once the right mate is touched, so it goes away and the same
    // touch continues as a normal tap.
    GameController::GetInstance()->RemoveTooltip();
    return false;
}

void Mate::TouchedDown()
{
    if (GameFrozenBlocksTouch())
        return;
    Ref<GameController> controller = GameController::GetInstance();
    if (IsLastClicked())
    {
        // In this mode the hero copies for as long as the finger is down, so a repeated press
        // changes nothing and the release in TouchedUp sends him back.
        if (controller->nonStickyCheating)
            return;
        // Without nonStickyCheating a second tap on the same mate is the way back. The mark is
        // cleared, so a third tap counts as a new choice.
        _lastMateClicked = nullptr;
        Debug::Log(MateText(KitText::Of(ToString()) + "return to chair"));
        Brenvik::Player::GetInstance()->ReturnToChair();
        return;
    }
    // Marked before the hero sets out, because the trigger steps ask IsLastClicked when he
    // arrives.
    _lastMateClicked = gameObject();
    const Vector3 at = transform()->position();
    // A mate at (100, 200, 4) with a standing distance of 30 gives (100, 230, -1). The sideways
    // distance is passed on separately and is not part of this point.
    _playerMoveTo = Vector3{at.x, at.y + playerStandingYDist, at.z - 5};
    Brenvik::Player::GetInstance()->MoveToPosition(_playerMoveTo, playerStandingXDist, gameObject());
}

void Mate::TouchedUp()
{
    // Without nonStickyCheating the hero stays after the finger is lifted, so a release has no
    // effect.
    if (!GameController::GetInstance()->nonStickyCheating)
        return;
    // If the mark is already gone the hero is not sent back a second time.
    if (_lastMateClicked != nullptr)
        Brenvik::Player::GetInstance()->ReturnToChair();
    _lastMateClicked = nullptr;
    if (_mateStopSignSc != nullptr)
        _mateStopSignSc->GoDown();
}

// --- the copy session ---

bool Mate::IsHero(const Ref<GameObject>& other) const { return _playerGO != nullptr && other.Get() == _playerGO.Get(); }

void Mate::OnTriggerEnter2D(Ref<DivivUvozev::Collider2D> other)
{
    // The 2D and the 3D messages share the same three steps, so either kind of collider works.
    // Other objects that touch the mate are filtered out by IsHero.
    if (other != nullptr && IsHero(other->gameObject()))
        TriggerEnter();
}
void Mate::OnTriggerStay2D(Ref<DivivUvozev::Collider2D> other)
{
    if (other != nullptr && IsHero(other->gameObject()))
        TriggerStay();
}
void Mate::OnTriggerExit2D(Ref<DivivUvozev::Collider2D> other)
{
    if (other != nullptr && IsHero(other->gameObject()))
        TriggerExit();
}
void Mate::OnTriggerEnter(Ref<DivivUvozev::Collider> other)
{
    if (other != nullptr && IsHero(other->gameObject()))
        TriggerEnter();
}
void Mate::OnTriggerStay(Ref<DivivUvozev::Collider> other)
{
    if (other != nullptr && IsHero(other->gameObject()))
        TriggerStay();
}
void Mate::OnTriggerExit(Ref<DivivUvozev::Collider> other)
{
    if (other != nullptr && IsHero(other->gameObject()))
        TriggerExit();
}

void Mate::TriggerEnter()
{
    // The hero may brush past other mates on his way. The chunk manager and the clown are told
    // about that too, but just the tapped mate is kept in class and gives up its power-up.
    if (IsLastClicked())
    {
        KeepMateInClass();
        StopCoroutine(MateText("MatePeriodicAnimation"));
        TakePowerUp();
    }
    // These two values open the contact for FixedUpdate, which closes it when stay steps no longer
    // renew the grace.
    _onTriggerExitDone = false;
    _stillOnTriggerStay = kStayGrace;
    _mateChunkManager->OnTriggerEnter();
    if (_clown != nullptr)
        _clown->StopClownSignal();
}

void Mate::TriggerStay()
{
    // The early returns from here to the _letCopyFrom test do not renew the grace, so FixedUpdate
    // may close the contact meanwhile. The first stay step that passes them all opens it again.
    if (_gameController->GetGameState() != GameController::GameStateEnum::playing || !IsLastClicked())
        return;
    if (_player->_isMoving || _player->_playerStopped)
    {
        StartCoroutine(StopAudioInXSecondsCoro(1.0f));
        return;
    }
    if (!_letCopyFrom)
        return;
    _onTriggerExitDone = false;
    _stillOnTriggerStay = kStayGrace;
    // While this is true FixedUpdate does not call Decrease, so the same session is not built up
    // and reduced at once.
    _angerMeterGoingUp = _mateChunkManager->IsInCopySession();
    // A mate can begin to blink after the hero has arrived, so what TriggerEnter did for it is
    // done here as well.
    if (_isBlinking)
    {
        KeepMateInClass();
        StopCoroutine(MateText("MatePeriodicAnimation"));
    }
    // Tried on every step and not just on arrival: a power-up that had to wait because another was
    // active is taken once that one is over.
    TakePowerUp();
    bool veryAngry = false;
    // Accumulate reports anger through its first argument and its return value decides whether a
    // copy is reported. The last argument passes on whether a power-up keeps the mate from getting
    // angry.
    if (_mateChunkManager->Accumulate(veryAngry, false, _notGettingAngryPW))
        BrenvikSocialServices::GameCenter::GooglePlayEvents::CopyFromSudent(fullMateCheatingBar);
    // The flag lets the teacher be called once per contact, although veryAngry may hold for many
    // steps; TriggerExit arms it again.
    if (_playAngryAnimation && veryAngry)
    {
        _playAngryAnimation = false;
        Teacher::GetInstance()->TeacherShouldLook(_myTableLocation);
        BrenvikSocialServices::GameCenter::GooglePlayEvents::AngerStudent();
    }
}

void Mate::TriggerExit()
{
    // Set first, so FixedUpdate does not run the exit again. The real exit message can still come
    // after FixedUpdate has closed the contact, so the steps below have to bear being run twice.
    _onTriggerExitDone = true;
    _angerMeterGoingUp = false;
    if (_MateFaceSc != nullptr)
        _MateFaceSc->AnimateFace(MateText("blank"), false, 0);
    _playAngryAnimation = true;
    // Takes up the behaviour that TriggerEnter or TriggerStay stopped for the copying.
    StartMatePeriodicBehaviour();
    if (_angerMeterBack != nullptr)
        if (Ref<DivivUvozev::Renderer> look = _angerMeterBack->renderer(); look != nullptr)
            look->set_enabled(false);
    if (_angerMeter != nullptr)
        _angerMeter->ResetCopyValue(gameObject());
    _mateChunkManager->OnTriggerExit();
    StopCopyingSound();
    if (_clown != nullptr)
        _clown->CanSignalAgain();
}

void Mate::FixedUpdate()
{
    // Runs on physics steps outside a copy session, whether or not the hero is near. The null test
    // covers steps before Start has made the manager.
    if (!_angerMeterGoingUp && _mateChunkManager != nullptr)
        _mateChunkManager->Decrease();
    if (_stillOnTriggerStay > 0)
        _stillOnTriggerStay -= DivivUvozev::Time::fixedTime();
    else if (!_onTriggerExitDone)
        TriggerExit();
}

void Mate::StopCopyingSound()
{
    Ref<DivivUvozev::AudioSource> source = audio();
    // Stops the source just when it holds the writing clip, so another sound of this mate plays
    // on.
    if (source != nullptr && writingAC != nullptr && source->clip().Get() == writingAC.Get())
        source->Stop();
}

Ref<System::Collections::IEnumerator> Mate::StopAudioInXSecondsCoro(float seconds)
{
    co_yield DivivUvozev::WaitForSeconds::New(seconds);
    // Unlike StopCopyingSound this ends whatever the source is playing when the wait is over.
    audio()->Stop();
}

// --- power-ups ---

void Mate::SetPowerUp(Ref<PowerUpSc> pwSc)
{
    // Null is a valid argument and takes the power-up off the mate. The log line must come before
    // the move below, which empties pwSc.
    Debug::Log(MateText(pwSc == nullptr ? std::string("+++ SetPowerUp pwSc is null now ")
                                        : "+++ SetPowerUp: " + KitText::Of(pwSc->_type)));
    _powerUpSc = std::move(pwSc);
}

void Mate::TakePowerUp()
{
    if (_powerUpSc != nullptr)
    {
        // One power-up can be active at a time. If another is running, this mate keeps its own for
        // a later try.
        if (PowerUpSc::get_activatedPowerUp() == nullptr)
            RealTakePowerUp(_powerUpSc);
        return;
    }
    // Reached just when the mate has no link; the search looks for an object that is there all the
    // same.
    RepairLostPowerUp();
}

// A power-up object that sits on the touched classmate without its link is linked again.
void Mate::RepairLostPowerUp()
{
    Ref<GameObject> found = GameObject::FindWithTag(MateText("PowerUp"));
    if (found == nullptr)
        return;
    const std::string name = KitText::Of(found->name());
    const size_t prefix = name.find("Powerup-");
    Ref<DivivUvozev::SpriteRenderer> look = found->GetComponent<DivivUvozev::SpriteRenderer>();
    Ref<DivivUvozev::Transform> parent = found->transform()->parent();
    // The object must carry the name prefix, be visible and hang on the mate tapped last. The
    // trigger steps call TakePowerUp for that mate alone, so parent and this mate are then the
    // same.
    if (prefix == std::string::npos || look == nullptr || !look->enabled() || parent == nullptr ||
        _lastMateClicked == nullptr || parent->gameObject().Get() != _lastMateClicked.Get())
        return;
    DebugWindow::unexpectedCaseHappened = true;
    Debug::LogError(MateText("++++++++++++++++++ !!!!!!!!!! UNEXPECTED CASE !!!!!!!!!!"));
    PowerUpManagementSc::unexpectedCaseHappened = true;
    _powerUpSc = found->GetComponent<PowerUpSc>();
    std::string type = name;
    // 8 is the length of "Powerup-": a name of "Powerup-Candy" leaves the type "Candy".
    type.erase(prefix, 8);
    GameObject::FindWithTag(MateText("PowerUpManagement"))
        ->GetComponent<PowerUpManagementSc>()
        ->ReconfigurePowerUp(parent->GetComponent<Mate>(), _powerUpSc, MateText(type));
    // The link and the type are restored by now, so it can be taken like any other power-up.
    RealTakePowerUp(_powerUpSc);
}

void Mate::RealTakePowerUp(Ref<PowerUpSc> powSc)
{
    // Also covers a repaired object that turned out to have no PowerUpSc.
    if (powSc == nullptr)
        return;
    // The controller is told before the power-up starts to act.
    _gameController->PowerupPickedOrExpired();
    powSc->ActivatePowerUp();
}

bool Mate::CopyOneChunkInstantaly()
{
    bool veryAngry = false;
    // The second argument is true here and false in TriggerStay. The anger result is not used, so
    // this way of copying never calls the teacher. Start must have made the manager.
    return _mateChunkManager->Accumulate(veryAngry, true, false);
}

void Mate::StopPowerupMusic() { ZQUBgMusicMng::Instance()->BackToMainPlayBack(); }

// --- the destruction event ---

void Mate::RegisterOnDestroyDelegate(Ref<OnMateDestoryDelegate> del)
{
    // Registrations are refused once OnDestroy has begun, as their delegate would no longer be
    // called.
    if (!_blockOnMateDestroyDelegatesList)
        _registeredDelgateList.push_back(std::move(del));
}

void Mate::UnregisterOnDestroyDelegate(Ref<OnMateDestoryDelegate> del)
{
    if (_blockOnMateDestroyDelegatesList)
        return;
    for (auto it = _registeredDelgateList.begin(); it != _registeredDelgateList.end(); ++it)
        if (it->Get() == del.Get())
        {
            // The return must follow at once, since erase makes the iterator invalid. One entry
            // goes per call, so a delegate registered twice must be removed twice.
            _registeredDelgateList.erase(it);
            return;
        }
}

void Mate::OnDestroy()
{
    // Set before the first call, so a subscriber that registers or unregisters from inside its
    // callback leaves the list alone.
    _blockOnMateDestroyDelegatesList = true;
    // The loop works on a copy that holds its own references, so the delegates stay alive until
    // each has been called.
    const std::vector<Ref<OnMateDestoryDelegate>> subscribers = _registeredDelgateList;
    for (const Ref<OnMateDestoryDelegate>& subscriber : subscribers)
        if (subscriber != nullptr)
            subscriber->Invoke();
    // Told once: the subscribers' targets are not kept past this mate.
    _registeredDelgateList.clear();
}

void Mate::DescribeScriptClass(ScriptRuntime::ClassBuilder<Mate>& b)
{
    using M = Mate;
    // Used for state that is worked out while the level runs, such as links and flags. The tuning
    // values are registered without it, and _MateFaceGO is marked private alone.
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    // Script code reaches these members by the texts given here. "MatePeriodicAnimation" is also
    // the text used to start and stop that coroutine, so both places must change together.
    b.Name("", "Mate")
        .Base<DivivUvozev::MonoBehaviour>()
        .NativeMembers<&M::_registeredDelgateList>()
        .Field("copyDuration", &M::copyDuration)
        .Field("angerPace", &M::angerPace)
        .Field("playerStandingXDist", &M::playerStandingXDist)
        .Field("playerStandingYDist", &M::playerStandingYDist)
        .Field("keepMateInClassAC", &M::keepMateInClassAC)
        .Field("writingAC", &M::writingAC)
        .Field("finishedChunkAC", &M::finishedChunkAC)
        .Field("dissapearAC", &M::dissapearAC)
        .Field("candyAC", &M::candyAC)
        .Field("_turnAc", &M::_turnAc)
        .Field("petCryAC", &M::petCryAC)
        .Field("mateBlinkingProbability", &M::mateBlinkingProbability)
        .Field("startMateBlinkingRange", &M::startMateBlinkingRange)
        .Field("nextMateBlinkingRange", &M::nextMateBlinkingRange)
        .Field("mateBlinks", &M::mateBlinks)
        .Field("mateBlinkingTime", &M::mateBlinkingTime)
        .Field("fullMateCheatingBar", &M::fullMateCheatingBar)
        .Field("chunks", &M::chunks)
        .Field("greenChunks", &M::greenChunks)
        .Field("delayCopyInterval", &M::delayCopyInterval)
        .Field("gettingAngry", &M::gettingAngry)
        .Field("mateStopSignPrefab", &M::mateStopSignPrefab)
        .Field("chainOnChairPrefab", &M::chainOnChairPrefab)
        .Field("xPosDelta", &M::xPosDelta)
        .Field("yPosDelta", &M::yPosDelta)
        .Field("showUpTime", &M::showUpTime)
        .Field("showingUpInterval", &M::showingUpInterval)
        .Field("minSleepingTime", &M::minSleepingTime)
        .Field("maxSleepyingTime", &M::maxSleepyingTime)
        .Field("awakeTime", &M::awakeTime)
        .Field("cry", &M::cry)
        .Field("steamHeightDelta", &M::steamHeightDelta)
        .Field("steamHorzDelta", &M::steamHorzDelta)
        .Field("minSignalRate", &M::minSignalRate)
        .Field("maxSignalRate", &M::maxSignalRate)
        .Field("signalDuration", &M::signalDuration)
        .Field("angryFaceOffset", &M::angryFaceOffset)
        .Field("firstXOffset", &M::firstXOffset)
        .Field("reportedBulyAchievement", &M::reportedBulyAchievement)
        .Field("reportedPetAchievement", &M::reportedPetAchievement)
        .Field("_gameController", &M::_gameController, kept)
        .Field("_player", &M::_player, kept)
        .Field("_playerGO", &M::_playerGO, kept)
        .Field("_scnBuilder", &M::_scnBuilder, kept)
        .Field("_progBarFront", &M::_progBarFront, kept)
        .Field("_angerMeterBack", &M::_angerMeterBack, kept)
        .Field("_angerMeter", &M::_angerMeter, kept)
        .Field("_mateChunkManager", &M::_mateChunkManager, kept)
        .Field("_mateStopSign", &M::_mateStopSign, kept)
        .Field("_mateStopSignSc", &M::_mateStopSignSc, kept)
        .Field("_anim", &M::_anim, kept)
        .Field("_MateFaceGO", &M::_MateFaceGO, ScriptRuntime::kFieldPrivate)
        .Field("_MateFaceSc", &M::_MateFaceSc, kept)
        .Field("_modeSprite", &M::_modeSprite, kept)
        .Field("_myTableLocation", &M::_myTableLocation, kept)
        .Field("_myTableSc", &M::_myTableSc, kept)
        .Field("_initialPos", &M::_initialPos, kept)
        .Field("_playerMoveTo", &M::_playerMoveTo, kept)
        .Field("_powerUpSc", &M::_powerUpSc, kept)
        .Field("_letCopyFrom", &M::_letCopyFrom, kept)
        .Field("_angerMeterGoingUp", &M::_angerMeterGoingUp, kept)
        .Field("_stillOnTriggerStay", &M::_stillOnTriggerStay, kept)
        .Field("_onTriggerExitDone", &M::_onTriggerExitDone, kept)
        .Field("_playAngryAnimation", &M::_playAngryAnimation, kept)
        .Field("_notGettingAngryPW", &M::_notGettingAngryPW, kept)
        .Field("_chainedPW", &M::_chainedPW, kept)
        .Field("_chainOnChair", &M::_chainOnChair, kept)
        .Field("_blocking", &M::_blocking, kept)
        .Field("_isBlinking", &M::_isBlinking, kept)
        .Field("_blunkFirstTime", &M::_blunkFirstTime, kept)
        .Field("_blinkingProbability", &M::_blinkingProbability, kept)
        .Field("_clown", &M::_clown, kept)
        .Field("_angerMeterDeltaPosition", &M::_angerMeterDeltaPosition, kept)
        .Field("_blockOnMateDestroyDelegatesList", &M::_blockOnMateDestroyDelegatesList, kept)
        .StaticField("_lastMateClicked", &M::_lastMateClicked, ScriptRuntime::kFieldPrivate)
        .StaticField("_numberOfMatesInScene", &M::_numberOfMatesInScene, ScriptRuntime::kFieldPrivate)
        .StaticField("_totalMatesInClass", &M::_totalMatesInClass, ScriptRuntime::kFieldPrivate)
        .StaticField("_blinkingMateCounter", &M::_blinkingMateCounter, ScriptRuntime::kFieldPrivate)
        .StaticField("_maxBlinkingMates", &M::_maxBlinkingMates, ScriptRuntime::kFieldPrivate)
        .StaticField("_mateBlinkingResetCounter", &M::_mateBlinkingResetCounter, ScriptRuntime::kFieldPrivate)
        .Method<&M::Awake>("Awake")
        .Method<&M::UpdateFromXml>("UpdateFromXml")
        .Method<&M::SetInitialTrasform>("SetInitialTrasform")
        .Method<&M::SetTable>("SetTable")
        .Method<&M::MateInstanciate>("MateInstanciate")
        .Method<&M::Start>("Start")
        .Method<&M::LevelEnded>("LevelEnded")
        .Method<&M::ResetMate>("ResetMate")
        .Method<&M::MateContinued>("MateContinued")
        .Method<&M::AnimationEventHandler>("AnimationEventHandler")
        .Method<&M::GetTable>("GetTable")
        .Method<&M::GetMyTableId>("GetMyTableId")
        .Method<&M::GetMyTableLocation>("GetMyTableLocation")
        .Method<&M::GetMyTableScript>("GetMyTableScript")
        .Method<&M::GetChunkManager>("GetChunkManager")
        .Method<&M::GetMateStopSign>("GetMateStopSign")
        .Method<&M::IsBlinking>("IsBlinking")
        .Method<&M::IsInCopySession>("IsInCopySession")
        .Method<&M::IsPowerUpOnMe>("IsPowerUpOnMe")
        .Method<&M::GetProgressBarFrame>("GetProgressBarFrame")
        .Method<&M::UnregisterLastMate>("UnregisterLastMate")
        .Method<&M::LetCopyFrom>("LetCopyFrom")
        .Method<&M::OnMouseDown>("OnMouseDown")
        .Method<&M::OnMouseUp>("OnMouseUp")
        .Method<&M::TouchedDown>("TouchedDown")
        .Method<&M::TouchedUp>("TouchedUp")
        .Method<&M::OnTriggerEnter2D>("OnTriggerEnter2D")
        .Method<&M::OnTriggerStay2D>("OnTriggerStay2D")
        .Method<&M::OnTriggerExit2D>("OnTriggerExit2D")
        .Method<&M::OnTriggerEnter>("OnTriggerEnter")
        .Method<&M::OnTriggerStay>("OnTriggerStay")
        .Method<&M::OnTriggerExit>("OnTriggerExit")
        .Method<&M::FixedUpdate>("FixedUpdate")
        .Method<&M::StopCopyingSound>("StopCopyingSound")
        .Method<&M::StopAudioInXSecondsCoro>("StopAudioInXSecondsCoro")
        .Method<&M::SetPowerUp>("SetPowerUp")
        .Method<&M::TakePowerUp>("TakePowerUp")
        .Method<&M::RealTakePowerUp>("RealTakePowerUp")
        .Method<&M::CopyOneChunkInstantaly>("CopyOneChunkInstantaly")
        .Method<&M::ActivateCandyPowerUp>("ActivateCandyPowerUp")
        .Method<&M::DeactivateCandyPowerUp>("DeactivateCandyPowerUp")
        .Method<&M::ActivateChainPW>("ActivateChainPW")
        .Method<&M::DeactivateChainPW>("DeactivateChainPW")
        .Method<&M::StopPowerupMusic>("StopPowerupMusic")
        .Method<&M::PlayPowerupMusic>("PlayPowerupMusic")
        .Method<&M::SetBlocking>("SetBlocking")
        .Method<&M::ActivateAngryAnim>("ActivateAngryAnim")
        .Method<&M::DeactivateAngryAnim>("DeactivateAngryAnim")
        .Method<&M::EnableMateAngryFace>("EnableMateAngryFace")
        .Method<&M::ShowAngryFace>("ShowAngryFace")
        .Method<&M::HideAngryFace>("HideAngryFace")
        .Method<&M::MoveAngryFaceToPos>("MoveAngryFaceToPos")
        .Method<&M::HideBlockingAndAngry>("HideBlockingAndAngry")
        .Method<&M::ShowFront>("ShowFront")
        .Method<&M::Unrender>("Unrender")
        .Method<&M::ResetModeSprite>("ResetModeSprite")
        .Method<&M::PrepareAngryModeForMate>("PrepareAngryModeForMate")
        .Method<&M::PrepareFirstModeForMate>("PrepareFirstModeForMate")
        .Method<&M::PrepareAngelModeForMate>("PrepareAngelModeForMate")
        .Method<&M::ActivateCandyPowerUpCoro>("ActivateCandyPowerUpCoro")
        .Method<&M::OnAchievementReported>("OnAchievementReported")
        .Method<&M::StopMatePeriodicBehaviour>("StopMatePeriodicBehaviour")
        .Method<&M::StartMatePeriodicBehaviour>("StartMatePeriodicBehaviour")
        .Method<&M::KeepMateInClass>("KeepMateInClass")
        .Method<&M::GetNumberOfMatesInScene>("GetNumberOfMatesInScene")
        .Method<&M::MatePeriodicAnimation>("MatePeriodicAnimation")
        .Method<&M::RestartMatePeriodicBehaviour>("RestartMatePeriodicBehaviour")
        .Method<&M::StartBlink>("StartBlink")
        .Method<&M::BlinkingMateCoro>("BlinkingMateCoro")
        .Method<&M::ModeSpriteBlinkCoro>("ModeSpriteBlinkCoro")
        .Method<&M::ActivateChainPWCoro>("ActivateChainPWCoro")
        .Method<&M::InstantiateChainOnChair>("InstantiateChainOnChair")
        .Method<&M::RegisterOnDestroyDelegate>("RegisterOnDestroyDelegate")
        .Method<&M::UnregisterOnDestroyDelegate>("UnregisterOnDestroyDelegate")
        .Method<&M::OnDestroy>("OnDestroy");
}
