/*
 * Counts _seconds down in one of two ways: Update takes off frame time, or
 * DecreaseOneSecondTillZero takes off whole seconds and clears _selfCounting so that the two never
 * add up. _isCounting is the wider switch: while it is false Update does nothing and the warning
 * coroutine stays silent. Decisions and display both use the rounded value, not the raw float. The
 * coroutine runs beside Update from the warning on, until LevelEnded stops it by name.
 */
#include "Game/Classroom/LevelTimer.h"

#include <cmath>
#include <string>

#include "Game/Classroom/GameController.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"

// For example 1.5 gives 2, 0.5 gives 1, 0.49 gives 0 and -1 stays -1.
int32_t LevelTimer::RoundedSeconds(float seconds) { return static_cast<int32_t>(std::lround(seconds)); }

void LevelTimer::Start()
{
    // Taken before any pulse can run, since the pulse and ToggleFreeze both return to this scale.
    _originalParentScale = Display()->localScale();
    _selfCounting = true;
    _isCounting = true;
    _levelTimerTxt = GetComponent<DivivUvozev::TextMesh>();
    _gameController = DivivUvozev::GameObject::FindWithTag(System::String::New("GameController"))
                          ->GetComponent<GameController>();
    _gameController->RegisterLevelEndedDelegate(
        GameController::LevelEndedDelegate::New<&LevelTimer::LevelEnded>(Ref<LevelTimer>(this)));
    // A limit of 0 has to become -1, because a rounded 0 would make the first Update call
    // OnTimesUp.
    _seconds = _gameController->levelTimer == 0 ? -1.0f : _gameController->levelTimer;
    if (RoundedSeconds(_seconds) == -1)
        Display()->gameObject()->SetActive(false);
    _playSoundOnce = false;
    if (frozenSprite.Get())
        frozenSprite->set_enabled(false);
}

void LevelTimer::Update()
{
    if (!_isCounting)
        return;
    // The test for _seconds >= 0 keeps the -1 of an unlimited level from drifting.
    if (_gameController->IsPlaying() && !_gameController->PlayerStopped() && _selfCounting && _seconds >= 0)
        _seconds -= DivivUvozev::Time::deltaTime();
    const int32_t rounded = RoundedSeconds(_seconds);
    if (rounded < 1)
    {
        // OnTimesUp clears _isCounting, so the next Update leaves at the top and the end is
        // reported once. Negative values just return.
        if (rounded == 0)
            OnTimesUp();
        return;
    }
    // The rounded value stays at 10 for many frames, about 10.5 down to 9.5, so the flag keeps
    // each of them from starting another coroutine.
    if (!_playSoundOnce && rounded == kWarningSeconds)
    {
        _playSoundOnce = true;
        StartCoroutine(System::String::New("PlayEndingCounterSoundCoro"));
    }
    ShowSeconds(rounded);
}

void LevelTimer::AddSeconds(int32_t addSec)
{
    // Counting is switched on again because OnTimesUp or a pause may have stopped it, and the
    // warning is armed anew.
    _isCounting = true;
    _seconds += static_cast<float>(addSec);
    _playSoundOnce = false;
}

void LevelTimer::ToggleFreeze(bool frozen)
{
    if (frozenSprite.Get())
        frozenSprite->set_enabled(frozen);
    // The same switch that PauseTime sets, so the later of the two calls wins.
    _isCounting = !frozen;
    // A freeze can fall inside a pulse, when the display is enlarged.
    Display()->set_localScale(_originalParentScale);
}

bool LevelTimer::DecreaseOneSecondTillZero()
{
    _selfCounting = false;
    // From 2.4 the calls show 1, then 0, and the third returns false because 0.4 rounds to 0.
    if (RoundedSeconds(_seconds) <= 0)
        return false;
    _seconds -= 1;
    ShowSeconds(RoundedSeconds(_seconds));
    return true;
}

void LevelTimer::LevelEnded(int32_t, int32_t) { StopCoroutine(System::String::New("PlayEndingCounterSoundCoro")); }

void LevelTimer::OnTimesUp()
{
    // Update returns before its own ShowSeconds when the value rounds to 0, so the final 0 is
    // written here.
    ShowSeconds(RoundedSeconds(_seconds));
    _gameController->TimesUp();
    GetComponent<DivivUvozev::AudioSource>()->PlayOneShot(timeOutSnd);
    _isCounting = false;
}

Ref<System::Collections::IEnumerator> LevelTimer::PlayEndingCounterSoundCoro()
{
    // One tick takes 0.25 + 0.75 seconds, so it sounds once a second. While counting is off the
    // loop only polls, and it never ends by itself.
    for (;;)
    {
        if (!_isCounting)
        {
            co_yield DivivUvozev::WaitForSeconds::New(kPulseRestSeconds);
            continue;
        }
        GetComponent<DivivUvozev::AudioSource>()->PlayOneShot(timeOutTikSnd);
        Display()->set_localScale(_originalParentScale * kPulseScale);
        co_yield DivivUvozev::WaitForSeconds::New(kPulseSeconds);
        Display()->set_localScale(_originalParentScale);
        co_yield DivivUvozev::WaitForSeconds::New(kPulseRestSeconds);
    }
}

void LevelTimer::ShowSeconds(int32_t seconds)
{
    if (_levelTimerTxt.Get())
        _levelTimerTxt->set_text(System::String::New(std::to_string(seconds)));
}

Ref<DivivUvozev::Transform> LevelTimer::Display() { return transform()->parent(); }

void LevelTimer::DescribeScriptClass(ScriptRuntime::ClassBuilder<LevelTimer>& b)
{
    using L = LevelTimer;
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "LevelTimer")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("timeOutTikSnd", &L::timeOutTikSnd, ScriptRuntime::kFieldPublic)
        .Field("timeOutSnd", &L::timeOutSnd, ScriptRuntime::kFieldPublic)
        .Field("frozenSprite", &L::frozenSprite, ScriptRuntime::kFieldPublic)
        .Field("_seconds", &L::_seconds, kept)
        .Field("_selfCounting", &L::_selfCounting, kept)
        .Field("_playSoundOnce", &L::_playSoundOnce, kept)
        .Field("_isCounting", &L::_isCounting, kept)
        .Field("_levelTimerTxt", &L::_levelTimerTxt, kept)
        .Field("_gameController", &L::_gameController, kept)
        .Method<&L::Start>("Start")
        .Method<&L::Update>("Update")
        .Method<&L::GetCurrentSeconds>("GetCurrentSeconds")
        .Method<&L::PauseTime>("PauseTime")
        .Method<&L::AddSeconds>("AddSeconds")
        .Method<&L::ToggleFreeze>("ToggleFreeze")
        .Method<&L::DecreaseOneSecondTillZero>("DecreaseOneSecondTillZero")
        .Method<&L::LevelEnded>("LevelEnded")
        .Method<&L::OnTimesUp>("OnTimesUp")
        .Method<&L::PlayEndingCounterSoundCoro>("PlayEndingCounterSoundCoro");
}
