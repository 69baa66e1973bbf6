/*
 * Runs the principal as a four-state machine: Update calls the method of the current state once a
 * frame, and that method adds the frame time to one shared timer. A state that has run its time
 * clears the timer before it hands over, so the next one counts from zero. The beam found in Awake
 * is started when the alarm ends and stopped when the look ends. Subscribers hear of the changes
 * through three events that go through Raise.
 */
#include "Game/Classroom/PrincipalHandler.h"

#include "Game/Classroom/GameController.h"
#include "Game/Classroom/SceneBuilderSc.h"
#include "Game/Classroom/TeacherViewSc.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Math/Random.h"

namespace
{
Ref<System::String> PrincipalText(const char* text) { return System::String::New(text); }
} // namespace

// The beam may be missing without an error here; Beam() raises one when a state first needs it.
void PrincipalHandler::Awake() { _beam = GetComponentInChildren<TeacherViewSc>(); }

void PrincipalHandler::Start()
{
    Teacher::Start();
    _principalStatus = PrincipalStates::ClosedDoor;
    _principalTimer = 0;
    _appearanceCounter = 0;
    // With the defaults the first wait is 10 s plus 5 to 10 s, so 15 to 20 s. startDelay is read
    // nowhere else, so a value loaded after Start has no effect on this wait.
    _showUpTime = startDelay + GetShowRange();
}

float PrincipalHandler::GetShowRange() { return DivivUvozev::Random::Range(minShowRate, maxShowRate); }

// The current value of each field is passed as the fallback, so the defaults in the class matter
// when a key is absent.
void PrincipalHandler::UpdateFromXml(Ref<Dictionary> principalData)
{
    using B = SceneBuilderSc;
    canLookWhileTeacherIsLooking =
        B::GetPref(principalData, PrincipalText("canLookWhileTeacherIsLooking"), canLookWhileTeacherIsLooking);
    maxAppearances = B::GetPref(principalData, PrincipalText("maxAppearances"), maxAppearances);
    startDelay = B::GetPref(principalData, PrincipalText("startDelay"), startDelay);
    minShowRate = B::GetPref(principalData, PrincipalText("minShowRate"), minShowRate);
    maxShowRate = B::GetPref(principalData, PrincipalText("maxShowRate"), maxShowRate);
    beamType = B::GetPref(principalData, PrincipalText("beamType"), beamType);
    // The beamType key is read a second time for the inherited teacherViewType, so one entry sets
    // both fields.
    teacherViewType = B::GetPref(principalData, PrincipalText("beamType"), teacherViewType);
}

void PrincipalHandler::Update()
{
    if (_gameController == nullptr)
        ScriptRuntime::ThrowNullReference();
    if (_gameController->GameNotPlaying())
        return;
    // One state method runs per frame; a state entered now gets its first call in the next playing
    // frame.
    switch (_principalStatus)
    {
    case PrincipalStates::ClosedDoor: return ClosedDoorState();
    case PrincipalStates::BlinkingAlarm: return BlinkingAlarmState();
    case PrincipalStates::Looking: return LookingState();
    case PrincipalStates::Exiting: return ExitingState();
    }
    // Reached only when the status holds a number outside the four states; it is then logged on
    // each playing frame.
    DivivUvozev::Debug::LogError(PrincipalText("Principal bad state!"));
}

void PrincipalHandler::ClosedDoorState()
{
    _principalTimer += DivivUvozev::Time::deltaTime();
    if (!(_principalTimer > _showUpTime))
        return;
    // The timer and the wait are renewed even when the teacher keeps him in, so the next try comes
    // after a fresh 5 to 10 s by default, without startDelay.
    _principalTimer = 0;
    _showUpTime = GetShowRange();
    Ref<Teacher> teacher = Teacher::GetInstance();
    // With no teacher in the scene nothing holds him back.
    if (canLookWhileTeacherIsLooking || teacher == nullptr || !teacher->IsLooking())
    {
        // An appearance counts from the start of its alarm, so the counter is already up to date
        // when ExitingState compares it.
        ++_appearanceCounter;
        _principalStatus = PrincipalStates::BlinkingAlarm;
    }
    if (GameController::GetCurrentLevel() == kTutorialLevel)
        _gameController->PrincipalTutorialToolTip();
    Raise(ActivatePrincipalBlink);
}

void PrincipalHandler::BlinkingAlarmState()
{
    _principalTimer += DivivUvozev::Time::deltaTime();
    if (!(_principalTimer > s_blinkingTime))
        return;
    _principalTimer = 0;
    // Fetched before the status changes: without a beam the error leaves him in BlinkingAlarm.
    Ref<TeacherViewSc> beam = Beam();
    beam->CreateNewBeamState(0, false);
    beam->StartTeacherView(true);
    _principalStatus = PrincipalStates::Looking;
    Raise(ActivatePrincipalLook);
}

void PrincipalHandler::LookingState()
{
    _principalTimer += DivivUvozev::Time::deltaTime();
    Ref<TeacherViewSc> beam = Beam();
    // The duration is asked of the beam on each frame rather than stored, so a change to it during
    // the look takes effect.
    if (!(_principalTimer > beam->GetTotalLookingDuration()))
        return;
    _principalTimer = 0;
    beam->StopTeacherView(false);
    _principalStatus = PrincipalStates::Exiting;
    Raise(ActivatePrincipalExit);
}

void PrincipalHandler::ExitingState()
{
    _principalTimer += DivivUvozev::Time::deltaTime();
    if (_principalTimer > s_exitTime)
    {
        _principalTimer = 0;
        _principalStatus = PrincipalStates::ClosedDoor;
    }
    // With the default of 3 the component switches itself off in the third exit. The counter is at
    // least 1 by now, so a maxAppearances of 0 never matches and sets no limit.
    if (_appearanceCounter == maxAppearances)
        set_enabled(false);
}

// An event with no subscriber is a null reference here, unlike the animator's events, so it has to
// be tested before the call.
void PrincipalHandler::Raise(const Ref<Action>& event)
{
    if (event != nullptr)
        event->Invoke();
}

Ref<TeacherViewSc> PrincipalHandler::Beam()
{
    if (_beam == nullptr)
        ScriptRuntime::ThrowNullReference();
    return _beam;
}

// The schedule settings are plain fields; status, beam, timers and counter are run-time state left
// out of serialization, as are the events.
void PrincipalHandler::DescribeScriptClass(ScriptRuntime::ClassBuilder<PrincipalHandler>& b)
{
    using P = PrincipalHandler;
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "PrincipalHandler")
        .Base<Teacher>()
        .Field("canLookWhileTeacherIsLooking", &P::canLookWhileTeacherIsLooking)
        .Field("maxAppearances", &P::maxAppearances)
        .Field("startDelay", &P::startDelay)
        .Field("minShowRate", &P::minShowRate)
        .Field("maxShowRate", &P::maxShowRate)
        .Field("beamType", &P::beamType)
        .Field("_principalStatus", &P::_principalStatus, kept)
        .Field("_beam", &P::_beam, kept)
        .Field("_principalTimer", &P::_principalTimer, kept)
        .Field("_showUpTime", &P::_showUpTime, kept)
        .Field("_appearanceCounter", &P::_appearanceCounter, kept)
        .Field("ActivatePrincipalBlink", &P::ActivatePrincipalBlink, ScriptRuntime::kFieldNotSerialized)
        .Field("ActivatePrincipalLook", &P::ActivatePrincipalLook, ScriptRuntime::kFieldNotSerialized)
        .Field("ActivatePrincipalExit", &P::ActivatePrincipalExit, ScriptRuntime::kFieldNotSerialized)
        .Method<&P::Awake>("Awake")
        .Method<&P::Start>("Start")
        .Method<&P::Update>("Update")
        .Method<&P::ClosedDoorState>("ClosedDoorState")
        .Method<&P::BlinkingAlarmState>("BlinkingAlarmState")
        .Method<&P::LookingState>("LookingState")
        .Method<&P::ExitingState>("ExitingState")
        .Method<&P::GetShowRange>("GetShowRange")
        .Method<&P::UpdateFromXml>("UpdateFromXml")
        .Method<&P::SetPrincipalAnimator>("SetPrincipalAnimator");
}
