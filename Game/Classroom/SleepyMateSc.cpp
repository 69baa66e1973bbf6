/*
 * Alternates a classmate between asleep and awake, and allows copying just while awake. The level
 * start event launches FirstCoro, which waits once and hands over to ShowingUpCoro, whose endless
 * loop runs until the level end event stops it. Trigger callbacks and the countdown in Update feed
 * that loop: together they can delay the next sleep while a copy partner is near. MateSleep and
 * MateWakeUp are the two places where the state changes, and they keep flag, ZZZ, animator and
 * copy permission in step.
 */
#include "Game/Classroom/SleepyMateSc.h"

#include "Game/Classroom/CopyPartner.h"
#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Mate.h"
#include "Game/Classroom/SleepingZZZSc.h"
#include "Game/Kit/KitText.h"
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/YieldInstructions.h"
#include "ScriptAPI/Math/Random.h"

namespace
{
Ref<System::String> SleepText(const char* text) { return System::String::New(text); }
} // namespace

void SleepyMateSc::Awake()
{
    _mateSc = GetComponent<Mate>();
    _anim = GetComponent<DivivUvozev::Animator>();
    // Fetched in Awake because OnEnable, which runs before Start, already needs it to register.
    _gameController = GameController::GetInstance();
}

void SleepyMateSc::Start()
{
    DivivUvozev::Random::set_seed(System::DateTime::Now().Millisecond());
    // The lookup has to precede MateSleep, which would otherwise find no ZZZ to switch on.
    _zzzSc = GetComponentInChildren<SleepingZZZSc>();
    MateSleep();
}

void SleepyMateSc::OnEnable()
{
    // Without a controller nothing is registered, so level events do not reach this object and it
    // stays asleep as Start left it.
    if (_gameController == nullptr)
        return;
    _gameController->RegisterLevelStartDelegate(
        GameController::LevelStartDelegate::New<&SleepyMateSc::LevelStarted>(Ref<SleepyMateSc>(this)));
    _gameController->RegisterLevelEndedDelegate(
        GameController::LevelEndedDelegate::New<&SleepyMateSc::LevelEnded>(Ref<SleepyMateSc>(this)));
}

void SleepyMateSc::OnDisable()
{
    if (_gameController == nullptr)
        return;
    // The delegates are built anew from the same methods and object as in OnEnable, so a change to
    // one pair must be made in the other.
    _gameController->UnRegisterLevelStartDelegate(
        GameController::LevelStartDelegate::New<&SleepyMateSc::LevelStarted>(Ref<SleepyMateSc>(this)));
    _gameController->UnRegisterLevelEndedDelegate(
        GameController::LevelEndedDelegate::New<&SleepyMateSc::LevelEnded>(Ref<SleepyMateSc>(this)));
}

void SleepyMateSc::Update()
{
    // The countdown may end slightly below 0, which is why its users test for greater than 0.
    if (_blockTime > 0)
        _blockTime -= DivivUvozev::Time::deltaTime();
}

void SleepyMateSc::LevelStarted(int32_t) { StartCoroutine(SleepText("FirstCoro")); }

void SleepyMateSc::LevelEnded(int32_t, int32_t)
{
    // Either coroutine may be the active one, depending on whether the first wait is over. The
    // classmate stays in the state it was in.
    StopCoroutine(SleepText("FirstCoro"));
    StopCoroutine(SleepText("ShowingUpCoro"));
}

void SleepyMateSc::OnTriggerEnter2D(Ref<DivivUvozev::Collider2D> other)
{
    if (!IsCopyPartner(other))
        return;
    _isInCopySession = true;
    // Each entry restarts the full hold time, so leaving and coming back renews it.
    _blockTime = kCopyHold;
}

void SleepyMateSc::OnTriggerExit2D(Ref<DivivUvozev::Collider2D> other)
{
    if (IsCopyPartner(other))
        _isInCopySession = false;
}

Ref<System::Collections::IEnumerator> SleepyMateSc::FirstCoro()
{
    MateSleep();
    // The first wait has its own bounds. Later sleeps use the minimum and maximum sleeping times
    // instead.
    co_yield DivivUvozev::WaitForSeconds::New(DivivUvozev::Random::Range(kFirstWakeMin, _mateSc->showUpTime));
    StartCoroutine(SleepText("ShowingUpCoro"));
}

Ref<System::Collections::IEnumerator> SleepyMateSc::ShowingUpCoro()
{
    for (;;)
    {
        MateWakeUp();
        co_yield DivivUvozev::WaitForSeconds::New(_mateSc->awakeTime);
        // Sleep is put off while there is a reason, a copy session or a power-up, and hold time is
        // left. The hold time thus caps the delay, even if the partner stays. With an awake time
        // of 5 s, a partner entering at 4 s and a hold of 3 s, sleep would come at the first
        // recheck after about 7 s.
        while ((_isInCopySession || _mateSc->IsPowerUpOnMe()) && _blockTime > 0)
            co_yield DivivUvozev::WaitForSeconds::New(kBusyRecheck);
        MateSleep();
        co_yield DivivUvozev::WaitForSeconds::New(
            DivivUvozev::Random::Range(_mateSc->minSleepingTime, _mateSc->maxSleepyingTime));
    }
}

void SleepyMateSc::MateSleep()
{
    DivivUvozev::Debug::Log(KitText::Join(gameObject()->name(), " Sleeping !!! "));
    _sleeping = true;
    if (_zzzSc != nullptr)
        _zzzSc->Enable();
    if (_anim != nullptr)
        _anim->SetBool(SleepText("Sleeping"), true);
    // Copying is refused from here until MateWakeUp allows it again.
    _mateSc->LetCopyFrom(false);
}

void SleepyMateSc::MateWakeUp()
{
    DivivUvozev::Debug::Log(KitText::Join(gameObject()->name(), " Waking up  "));
    _sleeping = false;
    // A missing ZZZ object is merely logged, and the classmate still wakes and can be copied from.
    if (_zzzSc != nullptr)
        _zzzSc->Disable();
    else
        DivivUvozev::Debug::Log(SleepText("not ZZZ game object !!!!"));
    _mateSc->LetCopyFrom(true);
    if (_anim != nullptr)
        _anim->SetBool(SleepText("Sleeping"), false);
}

void SleepyMateSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<SleepyMateSc>& b)
{
    using S = SleepyMateSc;
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    // StartCoroutine and StopCoroutine are given "FirstCoro" and "ShowingUpCoro" as text, so the
    // names registered here must match those strings.
    b.Name("", "SleepyMateSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_mateSc", &S::_mateSc, kept)
        .Field("_isInCopySession", &S::_isInCopySession, kept)
        .Field("_anim", &S::_anim, kept)
        .Field("_sleeping", &S::_sleeping, kept)
        .Field("_zzzSc", &S::_zzzSc, kept)
        .Field("_blockTime", &S::_blockTime, ScriptRuntime::kFieldPrivate)
        .Field("_gameController", &S::_gameController, kept)
        .Method<&S::Awake>("Awake")
        .Method<&S::Start>("Start")
        .Method<&S::OnEnable>("OnEnable")
        .Method<&S::OnDisable>("OnDisable")
        .Method<&S::Update>("Update")
        .Method<&S::LevelStarted>("LevelStarted")
        .Method<&S::LevelEnded>("LevelEnded")
        .Method<&S::OnTriggerEnter2D>("OnTriggerEnter2D")
        .Method<&S::OnTriggerExit2D>("OnTriggerExit2D")
        .Method<&S::FirstCoro>("FirstCoro")
        .Method<&S::ShowingUpCoro>("ShowingUpCoro")
        .Method<&S::MateSleep>("MateSleep")
        .Method<&S::MateWakeUp>("MateWakeUp");
}
