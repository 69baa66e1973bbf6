/*
 * Moves a clown through idle, signaling and laughing on a single timer, swapping his still sprite
 * for an animated act meanwhile. When the laughter starts, the teacher is sent to look at his
 * table. StopClownSignal cuts a signal short and holds him in CantSignal until CanSignalAgain. All
 * clowns share s_laughingClownCounter: a clown takes a place when he starts to signal and gives it
 * back when he returns to Idle.
 */
#include "Game/Classroom/Clown.h"

#include "Game/Classroom/GameController.h"
#include "Game/Classroom/Mate.h"
#include "Game/Classroom/Teacher.h"
#include "Game/Data/GameCenterManager.h"
#include "Game/Screens/AchievementsManager.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/Math/Random.h"

namespace
{
Ref<System::String> ClownText(const char* text) { return System::String::New(text); }
} // namespace

void Clown::Start()
{
    // The static count outlives a scene, so places still taken when the last one ended must not
    // carry over.
    s_laughingClownCounter = 0;
    // Needed before the first GetRandomSignalRate, which reads its bounds from the mate.
    _mate = GetComponent<Mate>();
    _clownStatus = ClownStates::Idle;
    _timer = 0;
    _startSignalTime = GetRandomSignalRate();
    _clownRenderer = GetComponent<DivivUvozev::SpriteRenderer>();
    if (clownRealAnimator == nullptr)
        ScriptRuntime::ThrowNullReference();
    Ref<DivivUvozev::Transform> act = clownRealAnimator->transform();
    const DivivUvozev::Vector3 at = act->position();
    // Only the depth is taken from the clown: an act at (3, 1, 0) with a clown at depth 5 goes to
    // (3, 1, 5).
    act->set_position({at.x, at.y, transform()->position().z});
    clownRealAnimator->gameObject()->SetActive(false);
}

float Clown::GetRandomSignalRate() { return DivivUvozev::Random::Range(_mate->minSignalRate, _mate->maxSignalRate); }

void Clown::ShowAct(bool act)
{
    if (_clownRenderer != nullptr)
        _clownRenderer->set_enabled(!act);
    if (clownRealAnimator != nullptr)
        clownRealAnimator->gameObject()->SetActive(act);
}

void Clown::Update()
{
    Ref<GameController> controller = GameController::GetInstance();
    // Outside play neither the timer nor the status moves, so an interrupted act continues from
    // the same point.
    if (controller == nullptr || controller->GameNotPlaying())
    {
        if (clownAudioSource != nullptr)
            clownAudioSource->Stop();
        return;
    }
    switch (_clownStatus)
    {
    case ClownStates::Idle: UpdateIdle(); break;
    case ClownStates::Signaling: UpdateSignaling(); break;
    case ClownStates::Laughing: UpdateLaughing(); break;
    case ClownStates::CantSignal: break;
    }
}

void Clown::UpdateIdle()
{
    if (_beingTouched)
        return;
    _timer += DivivUvozev::Time::deltaTime();
    if (_timer <= _startSignalTime)
        return;
    _timer = 0;
    // The timer is already back at 0, so a refused clown waits a whole new interval instead of
    // asking every frame: refused at 6 with a new draw of 4, he tries again 4 seconds later.
    if (_mate->IsBlinking() || s_laughingClownCounter == c_maxLaughingClowns)
    {
        _startSignalTime = GetRandomSignalRate();
        return;
    }
    ++s_laughingClownCounter;
    _clownStatus = ClownStates::Signaling;
    ShowAct(true);
    clownRealAnimator->Play(ClownText("signal"));
    if (clownAudioSource != nullptr)
    {
        clownAudioSource->set_clip(signalClip);
        clownAudioSource->Play();
    }
}

void Clown::UpdateSignaling()
{
    _timer += DivivUvozev::Time::deltaTime();
    if (_timer <= _mate->signalDuration)
        return;
    _timer = 0;
    _clownStatus = ClownStates::Laughing;
    clownRealAnimator->Play(ClownText("laughter"));
    Ref<Teacher> teacher = Teacher::GetInstance();
    if (teacher == nullptr)
        ScriptRuntime::ThrowNullReference();
    // The look is demanded once, on entering Laughing; the teacher ignores it if she is already
    // bound for this table.
    teacher->TeacherShouldLook(_mate->GetMyTableLocation());
    if (clownAudioSource != nullptr)
    {
        clownAudioSource->Stop();
        clownAudioSource->PlayOneShot(laughterClip);
    }
}

void Clown::UpdateLaughing()
{
    _timer += DivivUvozev::Time::deltaTime();
    if (_timer <= c_laughTime)
        return;
    _timer = 0;
    _startSignalTime = GetRandomSignalRate();
    ShowAct(false);
    // A clown touched while laughing keeps his place in the count until CanSignalAgain gives it
    // back. Lowering it here as well would count him out twice.
    if (_beingTouched)
    {
        _clownStatus = ClownStates::CantSignal;
        return;
    }
    --s_laughingClownCounter;
    _clownStatus = ClownStates::Idle;
}

// What a touch does depends on the status. Only a signal is really cut short, and only that earns
// the achievement; laughter runs on, and UpdateLaughing reads _beingTouched at its end.
void Clown::StopClownSignal()
{
    _beingTouched = true;
    switch (_clownStatus)
    {
    case ClownStates::Laughing:
        // The laughter plays on to its end.
        if (_clownRenderer != nullptr)
            _clownRenderer->set_enabled(false);
        break;
    case ClownStates::Signaling:
        if (clownAudioSource != nullptr)
            clownAudioSource->Stop();
        _timer = 0;
        // The place in the count stays taken, so a count of 1 remains 1 until CanSignalAgain
        // lowers it to 0.
        _clownStatus = ClownStates::CantSignal;
        ShowAct(false);
        BrenvikSocialServices::GameCenter::GameCenterManager::ReportAchievement(
            AchievementsManager::GetAchievement(AchievementsManager::AchievementNames::Party_Pooper), 100.0,
            System::Action<bool>::New<&Clown::OnAchievementReported>(Ref<Clown>(this)));
        break;
    case ClownStates::Idle:
    // An idle clown holds no place and stays Idle; _beingTouched alone keeps his timer still.
    case ClownStates::CantSignal: ShowAct(false); break;
    }
}

void Clown::OnAchievementReported(bool result)
{
    DivivUvozev::Debug::Log(
        System::String::New(std::string("ACHIEVEMENT REPORTING YOOOOO IT WENT: ") + (result ? "True" : "False")));
}

void Clown::CanSignalAgain()
{
    _beingTouched = false;
    // Protects the count: an idle clown never took a place, and one still laughing gives his back
    // in UpdateLaughing.
    if (_clownStatus != ClownStates::CantSignal)
        return;
    ShowAct(false);
    --s_laughingClownCounter;
    _clownStatus = ClownStates::Idle;
}

bool Clown::IsInAction() const
{
    return _clownStatus == ClownStates::Signaling || _clownStatus == ClownStates::Laughing;
}

void Clown::ResetClown()
{
    StopClownSignal();
    CanSignalAgain();
    // The two calls above leave a laughing clown Laughing with his sprite hidden, so the act and
    // the status are put back here.
    ShowAct(false);
    // Ends at 0 in whatever order the clowns are reset. With two held in CantSignal, the first
    // reset sets 0, and the second dips to -1 before setting 0 again.
    s_laughingClownCounter = 0;
    _clownStatus = ClownStates::Idle;
}

void Clown::DescribeScriptClass(ScriptRuntime::ClassBuilder<Clown>& b)
{
    using C = Clown;
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "Clown")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("clownRealAnimator", &C::clownRealAnimator)
        .Field("clownAudioSource", &C::clownAudioSource)
        .Field("signalClip", &C::signalClip)
        .Field("laughterClip", &C::laughterClip)
        .Field("_clownRenderer", &C::_clownRenderer, kept)
        .Field("_mate", &C::_mate, kept)
        .Field("_timer", &C::_timer, kept)
        .Field("_startSignalTime", &C::_startSignalTime, kept)
        .StaticField("s_laughingClownCounter", &C::s_laughingClownCounter)
        .Field("_beingTouched", &C::_beingTouched, kept)
        .Method<&C::Start>("Start")
        .Method<&C::Update>("Update")
        .Method<&C::GetRandomSignalRate>("GetRandomSignalRate")
        .Method<&C::StopClownSignal>("StopClownSignal")
        .Method<&C::CanSignalAgain>("CanSignalAgain")
        .Method<&C::IsInAction>("IsInAction")
        .Method<&C::ResetClown>("ResetClown")
        .Method<&C::OnAchievementReported>("OnAchievementReported");
}
