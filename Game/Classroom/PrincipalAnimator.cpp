/*
 * Shows the principal's visit with a flashing alarm, the door's sprites and an animated figure.
 * The handler's three actions, hooked in OnEnable, move the status to Alarm, Looking and Exit, and
 * Update advances the two timed states: Alarm passes to Looking, and Exit to Idle. Both measure
 * their time with the same _timer, so each activation sets it back to zero. SetPrincipalObjects
 * has to come before OnEnable and Start, which raise without a handler.
 */
#include "Game/Classroom/PrincipalAnimator.h"

#include "Game/Classroom/PrincipalAudioHandler.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Time.h"
#include "ScriptAPI/Core/Transform.h"

namespace
{
using PrincipalAction = PrincipalAnimator::Action;
} // namespace

void PrincipalAnimator::Start()
{
    // The argument true includes inactive objects, which matters because the figure is switched
    // off between visits. The first Animator found is taken as the figure, so there must be at
    // least one.
    System::ArrayOf<Ref<DivivUvozev::Animator>> figures = GetComponentsInChildren<DivivUvozev::Animator>(true);
    _principalAnimator = figures[0];
    Ref<DivivUvozev::Transform> figure = Figure().transform();
    // The offset is added to the current place and leaves z alone: (1, 2, 5) with an offset of
    // (0.5, -1) becomes (1.5, 1, 5).
    figure->set_position(figure->position() + DivivUvozev::Vector3{_principalOffset.x, _principalOffset.y, 0});
    _timer = 0;
    _alarmInterval = s_alarmStateInterval;
    if (Ref<PrincipalAudioHandler> sounds = GetComponent<PrincipalAudioHandler>(); sounds != nullptr)
        sounds->set_enabled(true);
    Handler().SetPrincipalAnimator(_principalAnimator);
}

void PrincipalAnimator::OnEnable()
{
    // Each action added here holds a reference to this object and needs its counterpart in
    // OnDisable. Without it, disabling and enabling again would make one blink arrive twice.
    Ref<PrincipalAnimator> self(this);
    PrincipalHandler& handler = Handler();
    handler.ActivatePrincipalBlink =
        PrincipalAction::Combine(handler.ActivatePrincipalBlink, PrincipalAction::New<&PrincipalAnimator::PrincipalBlinkActivated>(self));
    handler.ActivatePrincipalLook =
        PrincipalAction::Combine(handler.ActivatePrincipalLook, PrincipalAction::New<&PrincipalAnimator::PrincipalLookActivated>(self));
    handler.ActivatePrincipalExit =
        PrincipalAction::Combine(handler.ActivatePrincipalExit, PrincipalAction::New<&PrincipalAnimator::PrincipalExitActivated>(self));
}

void PrincipalAnimator::OnDisable()
{
    // Without a handler nothing can have been hooked. Otherwise the newly made actions match the
    // added ones by target and method.
    if (_principalHandler == nullptr)
        return;
    Ref<PrincipalAnimator> self(this);
    PrincipalHandler& handler = *_principalHandler;
    handler.ActivatePrincipalBlink =
        PrincipalAction::Remove(handler.ActivatePrincipalBlink, PrincipalAction::New<&PrincipalAnimator::PrincipalBlinkActivated>(self));
    handler.ActivatePrincipalLook =
        PrincipalAction::Remove(handler.ActivatePrincipalLook, PrincipalAction::New<&PrincipalAnimator::PrincipalLookActivated>(self));
    handler.ActivatePrincipalExit =
        PrincipalAction::Remove(handler.ActivatePrincipalExit, PrincipalAction::New<&PrincipalAnimator::PrincipalExitActivated>(self));
}

void PrincipalAnimator::Update()
{
    // Idle and Looking need no work per frame; they last until the handler's next action.
    if (_principalAnimationStatus == PrincipalAnimationStates::Exit)
        PrincipalExiting();
    else if (_principalAnimationStatus == PrincipalAnimationStates::Alarm)
        PrincipalAlarm();
}

void PrincipalAnimator::SetPrincipalObjects(Ref<PrincipalDoorKeeper> principalDoorKeeper,
                                            Ref<PrincipalHandler> principalHandler, DivivUvozev::Vector2 principalOffset)
{
    // Only stores the values. The offset is used in Start, so a later change does not move the
    // figure. Replacing the handler while enabled would leave the actions on the old one, since
    // OnDisable looks at the current handler.
    _principalDoorKeeper = std::move(principalDoorKeeper);
    _principalHandler = std::move(principalHandler);
    _principalOffset = principalOffset;
}

void PrincipalAnimator::PrincipalBlinkActivated()
{
    ShowDoor(Door().MidWayDoorSprite);
    _timer = 0;
    _alarmInterval = s_alarmStateInterval;
    // The alarm begins lit, so the first change in PrincipalAlarm turns it off. AlarmTurnedOn is
    // not raised for this first lighting.
    ShowAlarm(Door().AlarmOnSprite);
    _principalAnimationStatus = PrincipalAnimationStates::Alarm;
}

void PrincipalAnimator::PrincipalAlarm()
{
    _timer += DivivUvozev::Time::deltaTime();
    PrincipalDoorKeeper& door = Door();
    if (_timer > _alarmInterval)
    {
        // The threshold moves on and the timer is not reset, because the timer also measures the
        // whole alarm phase. With an interval of 0.5, changes fall just after 0.5, 1.0 and 1.5. A
        // long frame still makes one change, and the following frames catch up.
        _alarmInterval += s_alarmStateInterval;
        if (door.AlarmLocation == nullptr)
            ScriptRuntime::ThrowNullReference();
        // The sprite on display is itself the on/off state, so the on and off sprites must be
        // different ones.
        if (door.AlarmLocation->sprite() == door.AlarmOffSprite)
        {
            ShowAlarm(door.AlarmOnSprite);
            AlarmTurnedOn.Invoke();
        }
        else
            ShowAlarm(door.AlarmOffSprite);
    }
    // However the flashing stands, the phase ends with the alarm off and the door open. The figure
    // is not shown here; PrincipalLookActivated does that.
    if (_timer > PrincipalHandler::s_blinkingTime)
    {
        ShowAlarm(door.AlarmOffSprite);
        ShowDoor(door.OpenDoorSprite);
        _principalAnimationStatus = PrincipalAnimationStates::Looking;
    }
}

void PrincipalAnimator::PrincipalLookActivated()
{
    _principalAnimationStatus = PrincipalAnimationStates::Looking;
    PrincipalStartedLooking.Invoke();
    DivivUvozev::Animator& figure = Figure();
    // Both switches are needed, as PrincipalExiting turns off the object and its Animator.
    figure.gameObject()->SetActive(true);
    figure.set_enabled(true);
}

void PrincipalAnimator::PrincipalExitActivated()
{
    // The text must match a trigger in the figure's animator.
    Figure().SetTrigger(System::String::New("ExitTrigger"));
    _principalAnimationStatus = PrincipalAnimationStates::Exit;
    PrincipalLeaving.Invoke();
    _timer = 0;
}

void PrincipalAnimator::PrincipalExiting()
{
    _timer += DivivUvozev::Time::deltaTime();
    // The figure stays visible until s_exitTime has passed, which leaves time for the exit
    // animation before everything is switched off and the door closes.
    if (!(_timer > PrincipalHandler::s_exitTime))
        return;
    DivivUvozev::Animator& figure = Figure();
    figure.set_enabled(false);
    figure.gameObject()->SetActive(false);
    _principalAnimationStatus = PrincipalAnimationStates::Idle;
    ShowAlarm(Door().AlarmOffSprite);
    ShowDoor(Door().ClosedDoorSprite);
}

PrincipalDoorKeeper& PrincipalAnimator::Door()
{
    // This and the two helpers below turn a missing object into a script null-reference error
    // instead of a bad dereference.
    if (_principalDoorKeeper == nullptr)
        ScriptRuntime::ThrowNullReference();
    return *_principalDoorKeeper;
}

PrincipalHandler& PrincipalAnimator::Handler()
{
    if (_principalHandler == nullptr)
        ScriptRuntime::ThrowNullReference();
    return *_principalHandler;
}

DivivUvozev::Animator& PrincipalAnimator::Figure()
{
    if (_principalAnimator == nullptr)
        ScriptRuntime::ThrowNullReference();
    return *_principalAnimator;
}

void PrincipalAnimator::ShowDoor(const Ref<DivivUvozev::Sprite>& sprite)
{
    if (Door().ClosedDoorLocation == nullptr)
        ScriptRuntime::ThrowNullReference();
    // Despite its name, ClosedDoorLocation shows the half-open and open sprites as well as the
    // closed one.
    Door().ClosedDoorLocation->set_sprite(sprite);
}

void PrincipalAnimator::ShowAlarm(const Ref<DivivUvozev::Sprite>& sprite)
{
    if (Door().AlarmLocation == nullptr)
        ScriptRuntime::ThrowNullReference();
    Door().AlarmLocation->set_sprite(sprite);
}

void PrincipalAnimator::DescribeScriptClass(ScriptRuntime::ClassBuilder<PrincipalAnimator>& b)
{
    using P = PrincipalAnimator;
    // The status, timers and linked objects are run-time state and are not serialized, so they
    // must be set again through SetPrincipalObjects and Start. The events carry their own flag.
    const uint32_t kept = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
    b.Name("", "PrincipalAnimator")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_principalAnimationStatus", &P::_principalAnimationStatus, kept)
        .Field("_principalDoorKeeper", &P::_principalDoorKeeper, kept)
        .Field("_principalHandler", &P::_principalHandler, kept)
        .Field("_principalAnimator", &P::_principalAnimator, kept)
        .Field("_principalOffset", &P::_principalOffset, kept)
        .Field("_timer", &P::_timer, kept)
        .Field("_alarmInterval", &P::_alarmInterval, kept)
        .Field("AlarmTurnedOn", &P::AlarmTurnedOn, DivivUvozev::kEventField)
        .Field("PrincipalStartedLooking", &P::PrincipalStartedLooking, DivivUvozev::kEventField)
        .Field("PrincipalLeaving", &P::PrincipalLeaving, DivivUvozev::kEventField)
        .Method<&P::Start>("Start")
        .Method<&P::OnEnable>("OnEnable")
        .Method<&P::OnDisable>("OnDisable")
        .Method<&P::Update>("Update")
        .Method<&P::SetPrincipalObjects>("SetPrincipalObjects")
        .Method<&P::PrincipalBlinkActivated>("PrincipalBlinkActivated")
        .Method<&P::PrincipalLookActivated>("PrincipalLookActivated")
        .Method<&P::PrincipalExitActivated>("PrincipalExitActivated")
        .Method<&P::PrincipalAlarm>("PrincipalAlarm")
        .Method<&P::PrincipalExiting>("PrincipalExiting");
}
