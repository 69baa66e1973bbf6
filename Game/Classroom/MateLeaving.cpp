// A classmate's leave schedule: after a long random wait it may start to
// blink; unless the hero keeps it, it finishes its blinks and leaves the
// class. The chain power-up holds it on its chair meanwhile.
#include "Game/Classroom/ChairSc.h"
#include "Game/Classroom/Alien.h"
#include "Game/Classroom/Clown.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Mate.h"
#include "Game/Classroom/Table.h"
#include "Game/Kit/KitText.h"
#include "Platform/ScriptRuntime/Boxed.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Core/YieldInstructions.h"
#include "ScriptAPI/Math/Random.h"
#include "ScriptAPI/Core/Components.h"

namespace
{
Ref<System::String> LeaveText(const char* text) { return System::String::New(text); }

void FlipShown(const Ref<DivivUvozev::Renderer>& shown)
{
    if (shown.Get())
        shown->set_enabled(!shown->enabled());
}

// A missing controller counts as not playing, so the schedule waits instead of failing.
bool LevelIsPlaying(const Ref<GameController>& controller)
{
    return controller.Get() && controller->GetGameState() == GameController::GameStateEnum::playing;
}
} // namespace

// --- counting ---

int32_t Mate::CountMatesInClass()
{
    int32_t count = 0;
    for (const Ref<GameObject>& mateObject : GameObject::FindGameObjectsWithTag(LeaveText("Mate")))
    {
        Ref<Mate> mate = mateObject->GetComponent<Mate>();
        // A tagged object without a Mate component is counted as present; only one marked as
        // having left is skipped.
        if (!mate.Get() || !mate->_leftClass)
            ++count;
    }
    return count;
}

int32_t Mate::GetNumberOfMatesInScene()
{
    // The count is cached and taken again only at zero or below, so a class that is really empty
    // is searched on every call.
    if (_numberOfMatesInScene <= 0)
        _numberOfMatesInScene = CountMatesInClass();
    return _numberOfMatesInScene;
}

// --- the schedule ---

void Mate::StartMatePeriodicBehaviour()
{
    // The alien and the clown show and hide themselves.
    if (!_clown.Get() && !GetComponent<Alien>().Get())
        if (Ref<DivivUvozev::Renderer> shown = renderer(); shown.Get())
            shown->set_enabled(true);
    // Started by name because StopMatePeriodicBehaviour stops it by that same name; the two
    // strings must match.
    StartCoroutine(LeaveText("MatePeriodicAnimation"));
}

void Mate::StopMatePeriodicBehaviour()
{
    // Ends a blink that is already running, which is a separate coroutine that stopping the
    // schedule would leave alive.
    KeepMateInClass();
    StopCoroutine(LeaveText("MatePeriodicAnimation"));
}

void Mate::RestartMatePeriodicBehaviour()
{
    StopMatePeriodicBehaviour();
    StartMatePeriodicBehaviour();
}

// Each pass waits for the level to be playing, then for a random time, and only then tests whether
// a blink may start. Each path through the loop yields at least once, so it can't hang a frame.
Ref<System::Collections::IEnumerator> Mate::MatePeriodicAnimation()
{
    for (;;)
    {
        while (!LevelIsPlaying(_gameController))
            co_yield DivivUvozev::WaitForSeconds::New(kNotPlayingRecheck);
        // The first wait uses the start range and all later ones the next range, since
        // _blunkFirstTime is set after the first wait whether or not a blink follows.
        const System::ArrayOf<int32_t>& range = _blunkFirstTime ? nextMateBlinkingRange : startMateBlinkingRange;
        co_yield DivivUvozev::WaitForSeconds::New(static_cast<float>(DivivUvozev::Random::Range(range[0], range[1])));
        _blunkFirstTime = true;
        const bool clownActs = _clown.Get() && _clown->IsInAction();
        // _blinkingMateCounter is raised below when a blink starts and lowered by LeaveClass or
        // KeepMateInClass, so a new exit must keep it in balance.
        if (_blinkingMateCounter >= _maxBlinkingMates || mateBlinkingProbability == 0 || clownActs)
        {
            co_yield DivivUvozev::WaitForSeconds::New(kSkippedAttemptWait);
            continue;
        }
        // A pause between blinks, measured in attempts: set to 4 after a blink, it takes four
        // attempts to run down before another draw is made.
        if (_mateBlinkingResetCounter >= 1)
        {
            co_yield DivivUvozev::WaitForSeconds::New(kSkippedAttemptWait);
            --_mateBlinkingResetCounter;
            continue;
        }
        // The draw comes back as text. A failed draw goes straight to a new random wait, without
        // the extra skip wait.
        if (KitText::Of(_blinkingProbability->GetNextState()) != "true")
            continue;
        ++_blinkingMateCounter;
        _mateBlinkingResetCounter = _totalMatesInClass;
        StartBlink();
        co_yield DivivUvozev::WaitForSeconds::New(kAfterBlinkStartWait);
    }
}

// --- blinking, leaving and staying ---

void Mate::StartBlink()
{
    // Keeps a second blink coroutine from running beside the first, which would flip the same
    // renderer.
    if (_isBlinking)
        return;
    _isBlinking = true;
    if (_gameController.Get())
        _gameController->OnStudentStartBlink(gameObject());
    StartCoroutine(LeaveText("BlinkingMateCoro"), ScriptRuntime::Box(false));
}

Ref<System::Collections::IEnumerator> Mate::BlinkingMateCoro(bool waitForTooltip)
{
    // These tests come before the division by mateBlinks below, and a chained classmate doesn't
    // blink at all.
    if (mateBlinkingProbability < 1 || mateBlinks == 0 || _chainedPW)
        co_return;
    if (waitForTooltip)
        co_yield DivivUvozev::WaitForSeconds::New(kTooltipBlinkWait);
    Ref<DivivUvozev::Renderer> shown = renderer();
    // Two flips make one blink, so the even number of flips ends in the state it began with. With
    // 5 blinks and a time of 3, that is ten flips 0.6 s apart, 6 s in all.
    for (int32_t i = 0; i < 2 * mateBlinks; ++i)
    {
        FlipShown(shown);
        // Checked only while the renderer is on, so a level that stops playing never leaves the
        // classmate invisible.
        if (shown.Get() && shown->enabled() && !LevelIsPlaying(_gameController))
            co_return;
        co_yield DivivUvozev::WaitForSeconds::New(mateBlinkingTime / static_cast<float>(mateBlinks));
    }
    LeaveClass();
}

void Mate::LeaveClass()
{
    if (Ref<DivivUvozev::Renderer> shown = renderer(); shown.Get())
        shown->set_enabled(false);
    if (Ref<DivivUvozev::Collider> solid = collider(); solid.Get())
        solid->set_enabled(false);
    if (Ref<DivivUvozev::Collider2D> flat = collider2D(); flat.Get())
        flat->set_enabled(false);
    --_blinkingMateCounter;
    if (_gameController.Get())
        _gameController->OnMateLeftClass();
    // In this mode the classmate is hidden but not destroyed or marked as left, so
    // CountMatesInClass still includes it.
    if (_gameController.Get() && _gameController->currentGameMode == GameController::GameModes::First)
    {
        StartCoroutine(LeaveText("ModeSpriteBlinkCoro"));
        return;
    }
    // Destruction waits for the end of the frame; the count must not see this classmate before.
    _leftClass = true;
    Destroy(gameObject());
    _numberOfMatesInScene = CountMatesInClass();
}

// Also called when no blink is running, by the chain and by StopMatePeriodicBehaviour. The sound,
// the report and the counter therefore depend on _isBlinking; without that test the counter would
// drop for blinks that never started.
void Mate::KeepMateInClass()
{
    if (_isBlinking)
    {
        if (keepMateInClassAC.Get())
            DivivUvozev::AudioSource::PlayClipAtPoint(keepMateInClassAC, transform()->position());
        if (_gameController.Get())
            _gameController->OnMateStays();
        --_blinkingMateCounter;
    }
    _isBlinking = false;
    StopCoroutine(LeaveText("BlinkingMateCoro"));
    // The blink may have been stopped in its hidden half, so the renderer is set explicitly. A
    // classmate with a clown is left hidden instead.
    if (Ref<DivivUvozev::Renderer> shown = renderer(); shown.Get())
        shown->set_enabled(!_clown.Get());
}

Ref<System::Collections::IEnumerator> Mate::ModeSpriteBlinkCoro()
{
    for (int32_t i = 0; i < kModeSpriteBlinks; ++i)
    {
        FlipShown(_modeSprite);
        co_yield DivivUvozev::WaitForSeconds::New(kModeSpriteBlinkStep);
    }
    // Ends visible whatever the number of flips was.
    if (_modeSprite.Get())
        _modeSprite->set_enabled(true);
}

// --- the chain ---

void Mate::ActivateChainPW(float effectiveTime)
{
    StartCoroutine(LeaveText("ActivateChainPWCoro"), ScriptRuntime::Box(effectiveTime));
}

void Mate::DeactivateChainPW()
{
    DivivUvozev::Debug::Log(KitText::Join(name(), " Deactivate Chain PW on Mate !!!"));
    // The coroutine is stopped before the chain is destroyed, so it can't go on blinking a chain
    // that is gone.
    StopCoroutine(LeaveText("ActivateChainPWCoro"));
    _chainedPW = false;
    if (_chainOnChair.Get())
        Destroy(_chainOnChair);
    _chainOnChair = nullptr;
}

Ref<System::Collections::IEnumerator> Mate::ActivateChainPWCoro(float effectiveTime)
{
    // The flag is set before anything else so that a blink starting during the hold ends at its
    // first test; KeepMateInClass then stops one already under way.
    _chainedPW = true;
    KeepMateInClass();
    _chainOnChair = InstantiateChainOnChair();
    co_yield DivivUvozev::WaitForSeconds::New(effectiveTime);
    if (!_chainOnChair.Get())
        co_return;
    for (int32_t i = 0; i < kChainBlinks; ++i)
    {
        // Tested on each flip, because the chain can disappear during the waits.
        if (_chainOnChair.Get())
            FlipShown(_chainOnChair->renderer());
        co_yield DivivUvozev::WaitForSeconds::New(kChainBlinkStep);
    }
    _chainedPW = false;
    if (_chainOnChair.Get())
        Destroy(_chainOnChair);
    _chainOnChair = nullptr;
}

Ref<DivivUvozev::GameObject> Mate::InstantiateChainOnChair()
{
    // A fallback for a table without a chair; when there is a chair, its position replaces this
    // one. The table itself is required, and its absence throws.
    Vector3 place = transform()->position() + kChainOffset;
    if (!_myTableSc.Get())
        ScriptRuntime::ThrowNullReference();
    if (Ref<ChairSc> chair = _myTableSc->_chairSc; chair.Get())
        place = chair->transform()->position();
    // Applied to either position, so the chain is shifted along z by the same amount in both
    // cases.
    place.z -= kChainInFront;
    Ref<GameObject> chain = DivivUvozev::As<GameObject>(Instantiate(chainOnChairPrefab, place, transform()->rotation()));
    // As a child of the classmate, the chain moves along with it.
    if (chain.Get())
        chain->transform()->set_parent(transform());
    return chain;
}
