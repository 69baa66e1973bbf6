/*
 * Runs one power-up from its placing on a classmate to its removal, and starts and ends the effect
 * of its kind through a table keyed by the type string. ConfigurePowerUp sets the times and hooks
 * the ticker, which Update then runs through the updater list. One counter, _remainingTime, first
 * holds the show time and, after ActivatePowerUp, the effect time; when it falls below zero the
 * ticker calls DeactivatePowerUp, which ends the effect and passes on to DestroyPowerUp. A static
 * slot shared by all power-ups holds the one activated last, and OnDestroy and
 * DismissCurentActivatedPowerUp empty it before they end that effect.
 */
#include "Game/Classroom/PowerUpSc.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Mate.h"
#include "Game/Classroom/Player.h"
#include "Game/Classroom/Teacher.h"
#include "Game/Classroom/TeacherViewSc.h"
#include "Game/Data/PersistenceManager.h"
#include "Game/Data/PowerUpType.h"
#include "Game/Kit/KitText.h"
#include "Game/Map/MapExtensions.h"
#include "Game/Map/PersistenceMapServices.h"
#include "Game/Services/DeltaDNAHelper.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/YieldInstructions.h"
#include "ScriptAPI/Math/Mathf.h"

namespace
{
using DivivUvozev::Debug;
using DivivUvozev::GameObject;

Ref<System::String> PowerUpScText(const std::string& text) { return System::String::New(text); }

// What a kind's effect starts and ends with, and how the analytics name it
// when it is shown and when it is used.
struct PowerUpKind
{
    std::string_view type;
    // Called without a null test in ActivatePowerUp, so a new row must name a start function.
    void (PowerUpSc::*start)();
    // May be null for a kind with nothing to end, as for "excuse"; DeactivatePowerUp tests it
    // before the call.
    void (PowerUpSc::*end)();
    // An empty value means that nothing is reported: "magnet" is neither reported when shown nor
    // when used, while "ghost" is reported both times.
    std::optional<PowerUpType> shown;
    std::optional<PowerUpType> used;
};

// The search takes the first row whose type matches, so each type should stand here once. "candy"
// is also spelled out in ActivatePowerUp, and the two must stay the same.
constexpr PowerUpKind kPowerUpKinds[] = {
    {"magnet", &PowerUpSc::ActivateMagnetPowerUp, &PowerUpSc::DeactivateMagnetPowerUp, {}, {}},
    {"ghost", &PowerUpSc::ActivateGhostPowerUp, &PowerUpSc::DeactivateGhostPowerUp, PowerUpType::Ghost,
     PowerUpType::Ghost},
    {"candy", &PowerUpSc::ActivateCandyPowerUp, &PowerUpSc::DeactivateCandyPowerUp, PowerUpType::Candy,
     PowerUpType::Candy},
    {"electric", &PowerUpSc::ActivateElectricPowerUp, &PowerUpSc::DeactivateElectricPowerUp, {}, {}},
    {"chain", &PowerUpSc::ActivateChainPowerUp, &PowerUpSc::DeactivateChainPowerUp, {}, {}},
    {"teleport", &PowerUpSc::ActivateTeleportPowerUp, &PowerUpSc::DeactivateTeleportPowerUp, PowerUpType::Teleport,
     PowerUpType::Teleport},
    {"skates", &PowerUpSc::ActivateSkatePowerUp, &PowerUpSc::DeactivateSkatePowerUp, {}, PowerUpType::Teleport},
    {"time", &PowerUpSc::ActivateTimePowerUp, &PowerUpSc::DeactivateTimePowerUp, PowerUpType::FreezeTime,
     PowerUpType::FreezeTime},
    {"abduction", &PowerUpSc::ActivateAbductionPowerUp, &PowerUpSc::DeactivateAbductionPowerUp,
     PowerUpType::Abduction, PowerUpType::Abduction},
    {"excuse", &PowerUpSc::ActivateExcuse, nullptr, {}, {}},
};

// The kind of a type string; none for a type outside the table.
const PowerUpKind* KindOf(const Ref<System::String>& type)
{
    // The comparison is exact, so "Candy" would not find the "candy" row. The pointer returned
    // leads into the constant table and stays valid for the whole run; callers must test it, since
    // an unlisted type gives null.
    const std::string text = KitText::Of(type);
    for (const PowerUpKind& kind : kPowerUpKinds)
        if (kind.type == text)
            return &kind;
    return nullptr;
}

// Reports a shown or used power-up with the level, the highest open level and the credits.
void ReportPowerUp(void (*report)(PowerUpType, int32_t, int32_t, int32_t), PowerUpType kind)
{
    Ref<PersistenceManager> saved = PersistenceManager::Instance();
    if (saved == nullptr)
        ScriptRuntime::ThrowNullReference();
    // The credits are read only when the map services report themselves initialized; otherwise 0
    // is sent, so a report can go out without the map.
    BrenvikRuvov::Map::PersistenceMapServices levels;
    const int32_t credits = levels.Initialized() ? BrenvikRuvov::Map::MapExtensions::GetTotalCredits(&levels) : 0;
    // The level goes out one higher than GetCurrentLevel returns: 0 is reported as 1.
    report(kind, GameController::GetCurrentLevel() + 1, saved->MaxOpenNoneFinishedLevel(), credits);
}

// Every classmate: the Mate of each object tagged "Mate" that has one.
template <class F>
void ForEachMate(F call)
{
    // Objects that are null or carry no Mate are passed over, so the callback can take a plain
    // reference and needs no test of its own.
    for (const Ref<GameObject>& object : GameObject::FindGameObjectsWithTag(PowerUpScText("Mate")))
        if (object != nullptr)
            if (Ref<Mate> mate = object->GetComponent<Mate>(); mate != nullptr)
                call(*mate);
}

// The teacher of the object tagged "Teacher", when both exist.
Ref<Teacher> SceneTeacher()
{
    Ref<GameObject> object = GameObject::FindWithTag(PowerUpScText("Teacher"));
    return object == nullptr ? Ref<Teacher>() : object->GetComponent<Teacher>();
}
} // namespace

// --- placing and appearing ---

void PowerUpSc::ConfigurePowerUp(Ref<Mate> mate, Ref<System::String> type, float effectiveTime, float showTime)
{
    // Both times are stored before the ticker is hooked. Start copies _showTime into
    // _remainingTime once more, so a change to the countdown alone between this call and Start
    // would be lost.
    _effectiveTime = effectiveTime;
    _showTime = showTime;
    Relink(std::move(mate), std::move(type));
    _remainingTime = showTime;
    // At zero the first Blink inside the blink window toggles the renderer at once instead of
    // waiting out a full step.
    _blinkFrequency = 0;
    AddTicker();
}

// The link runs both ways: the power-up keeps its classmate and the classmate is handed this
// power-up. DestroyPowerUp undoes the second half. A null classmate is accepted and leaves the
// power-up unattached.
void PowerUpSc::Relink(Ref<Mate> mate, Ref<System::String> type)
{
    _mateSc = std::move(mate);
    _type = std::move(type);
    if (_mateSc != nullptr)
        _mateSc->SetPowerUp(Ref<PowerUpSc>(this));
}

void PowerUpSc::Start()
{
    _gameController = GameController::GetInstance();
    _player = Brenvik::Player::GetInstance();
    _powerUpHolder = GameObject::FindWithTag(PowerUpScText("PowerUpHolder"));
    _remainingTime = _showTime;
    if (Ref<DivivUvozev::AudioSource> source = audio(); source != nullptr && showAC != nullptr)
        source->PlayOneShot(showAC, kShowVolume);
    // Empty does nothing when called, but it keeps the list from becoming null once the ticker is
    // taken out. Removing it before combining keeps it in the list once, even if it was there
    // already.
    Ref<Updater> empty = Updater::New<&PowerUpSc::Empty>(Ref<PowerUpSc>(this));
    updater = Updater::Combine(Updater::Remove(updater, empty), empty);
    if (_gameController == nullptr)
        ScriptRuntime::ThrowNullReference();
    // This subscription holds a reference to the power-up, so it has to be taken back; Unsubscribe
    // does so from both DestroyPowerUp and OnDestroy.
    _gameController->add_powerupPickedOrExpired(
        GameController::Notice::New<&PowerUpSc::OnPowerupPickedOrExpired>(Ref<PowerUpSc>(this)));
    if (const PowerUpKind* kind = KindOf(_type); kind != nullptr && kind->shown)
        ReportPowerUp(&DeltaDNA::DeltaDNAHelper::PowerUpShown, *kind->shown);
}

void PowerUpSc::Update()
{
    // Steps may change the list while it runs: the list that runs is held.
    if (Ref<Updater> steps = updater; steps != nullptr)
        steps->Invoke();
    // A completed level destroys the object directly, without the sound and the notices of
    // DestroyPowerUp. An effect that is still in the activated slot is then ended by OnDestroy.
    if (_gameController != nullptr && _gameController->GetGameState() == GameController::GameStateEnum::completed)
        Destroy(gameObject());
}

// --- the ticker ---

void PowerUpSc::AddTicker()
{
    // Remove before Combine makes a repeated call harmless: with the ticker in the list twice, the
    // time would run down at double speed. The new action matches the old one by target and
    // method, so no handle has to be kept.
    Ref<Updater> ticker = Updater::New<&PowerUpSc::PowrupTicker>(Ref<PowerUpSc>(this));
    updater = Updater::Combine(Updater::Remove(updater, ticker), ticker);
}

void PowerUpSc::RemoveTicker()
{
    updater = Updater::Remove(updater, Updater::New<&PowerUpSc::PowrupTicker>(Ref<PowerUpSc>(this)));
}

bool PowerUpSc::TeacherBeamActive() const
{
    // A room without a beam never holds the time.
    Ref<TeacherViewSc> beam = TeacherViewSc::GetInstance();
    return beam != nullptr && beam->IsActiveBeam();
}

void PowerUpSc::PowrupTicker()
{
    // While the game is paused or not in play, neither the countdown nor the blinking moves, and
    // an expired time waits as well.
    if (GameController::IsGamePaused() || _gameController == nullptr ||
        _gameController->GetGameState() != GameController::GameStateEnum::playing)
        return;
    // The test comes before the subtraction, so the end falls on the tick after the one that took
    // the time below zero. Exactly 0 does not end it yet. The same branch serves a power-up nobody
    // took and an effect that has run out.
    if (_remainingTime < 0)
    {
        _remainingTime = 0;
        // The ticker is unhooked before the end is run, so a further Update cannot end the
        // power-up a second time from here.
        RemoveTicker();
        DeactivatePowerUp();
        return;
    }
    // The beam holds the countdown but not the blinking below. Without a beam, a time of 4 lasts
    // about 4 / 1.135 = 3.5 seconds.
    if (!TeacherBeamActive())
        _remainingTime -= kTickPace * DivivUvozev::Time::deltaTime();
    if (!picked)
        Blink();
}

void PowerUpSc::Blink()
{
    // Blinking happens strictly between 0 and _blinkTime. With the default of 2.0 and no beam that
    // is about the last 1.76 seconds of the show time.
    if (_remainingTime <= 0 || _remainingTime >= _blinkTime)
        return;
    // The "frequency" is really a countdown to the next toggle. It drops by 5 per second from a
    // default of 1.0, so the renderer switches on or off about every 0.2 seconds.
    _blinkFrequency -= kBlinkPace * DivivUvozev::Time::deltaTime();
    if (_blinkFrequency > 0)
        return;
    _blinkFrequency = _startingBlinkFrequency;
    if (Ref<DivivUvozev::Renderer> look = renderer(); look != nullptr)
        look->set_enabled(!look->enabled());
}

// --- taking, ending, removing ---

void PowerUpSc::ActivatePowerUp()
{
    // Tells a second taking of the same power-up from a first one; it must be read before the slot
    // is overwritten below.
    const bool again = s_ActivatedPowerUpSc.Get() == this;
    // From here on the ticker counts the effect's time instead of the show time. Taking the active
    // power-up again refills the counter: with an effect time of 10 and 3 left, it goes back to
    // 10.
    _remainingTime = _effectiveTime;
    // For the other kinds a repeat ends here, with neither a report nor a new start. Candy goes
    // on, so its start function runs again and the hero and the classmates get the time anew.
    if (again && KitText::Of(_type) != "candy")
        return;
    // The slot is filled before the kind is looked up, so a power-up of an unlisted type holds it
    // too and still runs its time. An effect already in the slot is not ended here;
    // DismissCurentActivatedPowerUp does that.
    s_ActivatedPowerUpSc = Ref<PowerUpSc>(this);
    const PowerUpKind* kind = KindOf(_type);
    if (kind == nullptr)
        return;
    if (kind->used)
        ReportPowerUp(&DeltaDNA::DeltaDNAHelper::PowerUpUsed, *kind->used);
    (this->*kind->start)();
}

void PowerUpSc::DeactivatePowerUp()
{
    // The kind's end runs first, while the classmate link and the controller subscription still
    // stand; DestroyPowerUp then takes those apart.
    Debug::Log(KitText::Join(gameObject()->name(), " Deactivate ", _type, " PowerUp !"));
    if (const PowerUpKind* kind = KindOf(_type); kind != nullptr && kind->end != nullptr)
        (this->*kind->end)();
    DestroyPowerUp();
}

void PowerUpSc::DestroyPowerUp()
{
    if (Ref<DivivUvozev::AudioSource> source = audio(); source != nullptr && unshowAC != nullptr)
        source->PlayOneShot(unshowAC);
    // The classmate is released before the controller is notified, so whatever the notice sets off
    // runs with that link already cleared.
    if (_mateSc != nullptr)
        _mateSc->SetPowerUp(nullptr);
    if (_gameController == nullptr)
        ScriptRuntime::ThrowNullReference();
    _gameController->PowerupPickedOrExpired();
    _gameController->onPowerUpGone();
    Unsubscribe();
    Destroy(gameObject());
}

void PowerUpSc::Unsubscribe()
{
    // The controller is null when Start has not run, and then there is nothing to take back. A
    // second call, from OnDestroy after DestroyPowerUp, finds no matching entry and changes
    // nothing.
    if (_gameController != nullptr)
        _gameController->remove_powerupPickedOrExpired(
            GameController::Notice::New<&PowerUpSc::OnPowerupPickedOrExpired>(Ref<PowerUpSc>(this)));
}

void PowerUpSc::OnDestroy()
{
    // The activated effect ends with any power-up's object; the slot is
    // cleared first so that the end cannot come back here.
    if (Ref<PowerUpSc> activated = s_ActivatedPowerUpSc; activated != nullptr)
    {
        s_ActivatedPowerUpSc = nullptr;
        activated->DeactivatePowerUp();
    }
    RemoveTicker();
    Unsubscribe();
    updater = nullptr;  // its calls target this power-up
}

void PowerUpSc::DismissCurentActivatedPowerUp()
{
    // The local reference keeps the power-up alive once the slot is cleared. Clearing comes before
    // the end, so that the OnDestroy which follows finds an empty slot and does not end the effect
    // again.
    Ref<PowerUpSc> activated = s_ActivatedPowerUpSc;
    if (activated == nullptr)
        return;
    Debug::Log(KitText::Join("PowerUpSc.DismissCurentActivatedPowerUp ", activated->gameObject()->name()));
    s_ActivatedPowerUpSc = nullptr;
    activated->DeactivatePowerUp();
}

void PowerUpSc::SendPowerUpToUpperBar()
{
    // Hides the picture on the classmate while the object lives on, since its ticker still has to
    // count the effect. Setting picked also stops Blink, which could otherwise switch the renderer
    // back on.
    if (Ref<DivivUvozev::Renderer> look = renderer(); look != nullptr)
        look->set_enabled(false);
    picked = true;
    if (_gameController == nullptr)
        ScriptRuntime::ThrowNullReference();
    _gameController->onPowerUpGone();
}

// --- the kinds ---

Brenvik::Player& PowerUpSc::Hero() const
{
    // The hero is fetched in Start, so the kinds that use this cannot be started or ended before
    // Start has run.
    if (_player == nullptr)
        ScriptRuntime::ThrowNullReference();
    return *_player;
}

// The coroutine is started by name, so this text must stay equal to the name registered in
// DescribeScriptClass.
void PowerUpSc::ActivateMagnetPowerUp() { StartCoroutine(PowerUpScText("ActivateMagnetPowerUpCoro")); }

// Copies answers from one classmate after another, one chunk per frame, until enough classmates
// have been finished. For this kind _effectiveTime serves as the number of classmates as well as
// the running time.
Ref<System::Collections::IEnumerator> PowerUpSc::ActivateMagnetPowerUpCoro()
{
    if (_player != nullptr)
        _player->ActivateGotMagnetPW();
    if (Ref<DivivUvozev::Renderer> look = renderer(); look != nullptr)
        look->set_enabled(false);
    System::ArrayOf<Ref<GameObject>> mates = GameObject::FindGameObjectsWithTag(PowerUpScText("Mate"));
    const int32_t count = static_cast<int32_t>(mates.Length());
    // With 4 classmates and an effective time of 2.6, the time rounds to 3 and 3 are wanted.
    // Without classmates the result is at most 0, so the loop is not entered and the modulo by
    // count below cannot divide by zero.
    const int32_t wanted = std::min(count, DivivUvozev::Mathf::RoundToInt(_effectiveTime));
    int32_t copied = 0;
    int32_t skippedInARow = 0;
    // The index wraps round: 4 classmates are visited as 1, 2, 3, 0, then 1 again. It grows on
    // skips too, while copied grows just for finished ones.
    for (int32_t index = 1; copied < wanted; ++index)
    {
        // A whole round without a classmate to copy from waits for the next frame.
        if (skippedInARow >= count)
        {
            skippedInARow = 0;
            co_yield MakeRef<DivivUvozev::WaitForEndOfFrame>();
        }
        Ref<GameObject> object = mates[static_cast<size_t>(index % count)];
        Ref<Mate> mate = object == nullptr ? Ref<Mate>() : object->GetComponent<Mate>();
        // The classmate carrying this power-up is passed over, unless it is the only one there is.
        // Empty entries count as skips too, which is what lets the loop notice a fruitless round.
        if (mate == nullptr || (count >= 2 && mate.Get() == _mateSc.Get()))
        {
            ++skippedInARow;
            continue;
        }
        skippedInARow = 0;
        bool done = mate->CopyOneChunkInstantaly();
        while (!done)
        {
            co_yield MakeRef<DivivUvozev::WaitForEndOfFrame>();
            // The classmate may have gone during the wait. It is then left uncounted, and the loop
            // moves on to the next one.
            if (mate == nullptr)
                break;
            done = mate->CopyOneChunkInstantaly();
        }
        if (!done)
            continue;
        ++copied;
        Debug::Log(KitText::Join(gameObject()->name(), " ", object->name(), " Mates copied from ", copied));
    }
    Debug::Log(KitText::Join(gameObject()->name(), " answers ", _gameController == nullptr ? 0 : _gameController->GetCurrentNumOfAnswers()));
}

void PowerUpSc::ActivateGhostPowerUp() { Hero().SetInvisible(_effectiveTime); }
void PowerUpSc::DeactivateGhostPowerUp() { Hero().SetVisible(); }

void PowerUpSc::ActivateCandyPowerUp()
{
    Hero().ActivateCandyPowerUp(_effectiveTime);
    // A local copy lets the callback capture the plain number and not this power-up.
    const float effectiveTime = _effectiveTime;
    ForEachMate([effectiveTime](Mate& mate) { mate.ActivateCandyPowerUp(effectiveTime); });
}

void PowerUpSc::DeactivateCandyPowerUp()
{
    Hero().DeactivateCandyPowerUp();
    ForEachMate([](Mate& mate) { mate.DeactivateCandyPowerUp(); });
}

void PowerUpSc::ActivateElectricPowerUp()
{
    // A scene without a teacher makes this effect do nothing instead of raising, unlike the kinds
    // that go through Hero.
    if (Ref<Teacher> teacher = SceneTeacher(); teacher != nullptr)
        teacher->ElectrifyPowerUp(_effectiveTime);
}

void PowerUpSc::DeactivateElectricPowerUp()
{
    if (Ref<Teacher> teacher = SceneTeacher(); teacher != nullptr)
        teacher->DeactivateElectrifyPowerUp();
}

void PowerUpSc::ActivateChainPowerUp()
{
    const float effectiveTime = _effectiveTime;
    ForEachMate([effectiveTime](Mate& mate) { mate.ActivateChainPW(effectiveTime); });
}

void PowerUpSc::DeactivateChainPowerUp()
{
    ForEachMate([](Mate& mate) { mate.DeactivateChainPW(); });
}

void PowerUpSc::ActivateTeleportPowerUp() { Hero().ActivateTeleportPW(_effectiveTime); }
void PowerUpSc::DeactivateTeleportPowerUp() { Hero().DeactivateTeleportPW(); }
void PowerUpSc::ActivateSkatePowerUp() { Hero().ActivateSkatesPowerUp(_effectiveTime); }
void PowerUpSc::DeactivateSkatePowerUp() { Hero().DeactivateSkatesPowerUp(); }

void PowerUpSc::ActivateTimePowerUp()
{
    Hero().ActivateFreezeTimePowerUp(_effectiveTime);
    if (_gameController == nullptr)
        ScriptRuntime::ThrowNullReference();
    // The hero and the game controller are each given the full time, and the controller must
    // exist, as it is also the one told when the effect ends.
    _gameController->ActivateTimePowerUp(_effectiveTime);
}

void PowerUpSc::DeactivateTimePowerUp()
{
    if (_gameController == nullptr)
        ScriptRuntime::ThrowNullReference();
    _gameController->DeactivateTimePowerUp();
}

void PowerUpSc::ActivateAbductionPowerUp()
{
    // The hero comes first and is required; the teacher is optional, here and at the end of the
    // effect.
    Hero().ActivateAbductionPowerUp(_effectiveTime);
    if (Ref<Teacher> teacher = SceneTeacher(); teacher != nullptr)
        teacher->ActivateAbductionPowerUp(_effectiveTime);
}

void PowerUpSc::DeactivateAbductionPowerUp()
{
    Hero().DeactivateAbductionPowerUp();
    if (Ref<Teacher> teacher = SceneTeacher(); teacher != nullptr)
        teacher->DeactivateAbductionPowerUp();
}

void PowerUpSc::ActivateExcuse()
{
    Hero().ActivateExcusePickUp();
    Ref<PersistenceManager> saved = PersistenceManager::Instance();
    if (saved == nullptr || saved->User == nullptr)
        ScriptRuntime::ThrowNullReference();
    // A lasting gain and not a timed effect: the count goes from, say, 2 to 3 and is saved at
    // once, so the table has no end function for this kind.
    saved->User->set_Excuses(saved->User->Excuses() + 1);
    saved->User->Save();
    _effectiveTime = 0;
}

void PowerUpSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<PowerUpSc>& b)
{
    using C = PowerUpSc;
    // Marks state that is set up afresh at run time. _blinkTime and _startingBlinkFrequency leave
    // out the not-serialized flag, which sets these two tuning values apart from the running
    // state.
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    // The texts are the names by which the script side finds members, so renaming a C++ member
    // does not call for a new text, but changing a text breaks lookups such as the magnet
    // coroutine's. Relink and the private helpers are not registered.
    b.Name("", "PowerUpSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("unshowAC", &C::unshowAC)
        .Field("showAC", &C::showAC)
        .Field("_effectiveTime", &C::_effectiveTime, kept)
        .Field("_showTime", &C::_showTime, kept)
        .Field("_blinkTime", &C::_blinkTime, ScriptRuntime::kFieldPrivate)
        .Field("_startingBlinkFrequency", &C::_startingBlinkFrequency, ScriptRuntime::kFieldPrivate)
        .Field("_blinkFrequency", &C::_blinkFrequency, kept)
        .Field("_mateSc", &C::_mateSc, kept)
        .Field("_type", &C::_type, kept)
        .Field("_gameController", &C::_gameController, kept)
        .Field("_player", &C::_player, kept)
        .Field("_onUpperBar", &C::_onUpperBar, kept)
        .Field("_remainingTime", &C::_remainingTime, kept)
        .Field("_powerUpHolder", &C::_powerUpHolder, kept)
        .Field("picked", &C::picked, kept)
        .Field("updater", &C::updater, kept)
        .Method<&C::ConfigurePowerUp>("ConfigurePowerUp")
        .Method<&C::Start>("Start")
        .Method<&C::Update>("Update")
        .Method<&C::OnDestroy>("OnDestroy")
        .Method<&C::ActivatePowerUp>("ActivatePowerUp")
        .Method<&C::DeactivatePowerUp>("DeactivatePowerUp")
        .Method<&C::DestroyCoro>("DestroyCoro")
        .Method<&C::DestroyPowerUp>("DestroyPowerUp")
        .Method<&C::PowrupTicker>("PowrupTicker")
        .Method<&C::Empty>("Empty")
        .Method<&C::GetType>("GetType")
        .Method<&C::get_activatedPowerUp>("get_activatedPowerUp")
        .Method<&C::DismissCurentActivatedPowerUp>("DismissCurentActivatedPowerUp")
        .Method<&C::OnPowerupPickedOrExpired>("OnPowerupPickedOrExpired")
        .Method<&C::SendPowerUpToUpperBar>("SendPowerUpToUpperBar")
        .Method<&C::ActivateMagnetPowerUp>("ActivateMagnetPowerUp")
        .Method<&C::ActivateMagnetPowerUpCoro>("ActivateMagnetPowerUpCoro")
        .Method<&C::ActivateGhostPowerUp>("ActivateGhostPowerUp")
        .Method<&C::ActivateCandyPowerUp>("ActivateCandyPowerUp")
        .Method<&C::ActivateElectricPowerUp>("ActivateElectricPowerUp")
        .Method<&C::ActivateChainPowerUp>("ActivateChainPowerUp")
        .Method<&C::ActivateTeleportPowerUp>("ActivateTeleportPowerUp")
        .Method<&C::ActivateSkatePowerUp>("ActivateSkatePowerUp")
        .Method<&C::ActivateTimePowerUp>("ActivateTimePowerUp")
        .Method<&C::ActivateAbductionPowerUp>("ActivateAbductionPowerUp")
        .Method<&C::ActivateExcuse>("ActivateExcuse")
        .Method<&C::DeactivateMagnetPowerUp>("DeactivateMagnetPowerUp")
        .Method<&C::DeactivateGhostPowerUp>("DeactivateGhostPowerUp")
        .Method<&C::DeactivateCandyPowerUp>("DeactivateCandyPowerUp")
        .Method<&C::DeactivateElectricPowerUp>("DeactivateElectricPowerUp")
        .Method<&C::DeactivateChainPowerUp>("DeactivateChainPowerUp")
        .Method<&C::DeactivateTeleportPowerUp>("DeactivateTeleportPowerUp")
        .Method<&C::DeactivateSkatePowerUp>("DeactivateSkatePowerUp")
        .Method<&C::DeactivateTimePowerUp>("DeactivateTimePowerUp")
        .Method<&C::DeactivateAbductionPowerUp>("DeactivateAbductionPowerUp");
}
