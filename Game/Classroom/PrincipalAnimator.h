#pragma once
// PrincipalAnimator: the door, the alarm light and the principal's figure,
// driven by the handler's events: the door opens half-way while the light
// blinks every 0.5 s for the alarm, opens fully, the figure comes out and,
// when he leaves, goes back in as the door closes. Raises its own events
// for the sounds.
#include <cstdint>

#include "Game/Classroom/PrincipalDoorKeeper.h"
#include "Game/Classroom/PrincipalHandler.h"
#include "ScriptAPI/Animation/Animator.h"

class PrincipalAnimator : public DivivUvozev::MonoBehaviour
{
public:
    using Action = DivivUvozev::Events::RuvovAction;

    enum class PrincipalAnimationStates : int32_t
    {
        Idle = 0,
        Alarm = 1,
        ComingOut = 2,
        Looking = 3,
        Catch = 4,
        Exit = 5,
    };

    static constexpr float s_alarmStateInterval = 0.5f;

    PrincipalAnimationStates _principalAnimationStatus = PrincipalAnimationStates::Idle;
    Ref<PrincipalDoorKeeper> _principalDoorKeeper;
    Ref<PrincipalHandler> _principalHandler;
    Ref<DivivUvozev::Animator> _principalAnimator;
    DivivUvozev::Vector2 _principalOffset{};
    float _timer = 0;
    float _alarmInterval = 0;
    // Invoking an event with no subscriber does nothing.
    DivivUvozev::ScriptEvent<Action> AlarmTurnedOn;
    DivivUvozev::ScriptEvent<Action> PrincipalStartedLooking;
    DivivUvozev::ScriptEvent<Action> PrincipalLeaving;

    void Start();
    void OnEnable();
    void OnDisable();
    void Update();
    void SetPrincipalObjects(Ref<PrincipalDoorKeeper> principalDoorKeeper, Ref<PrincipalHandler> principalHandler,
                             DivivUvozev::Vector2 principalOffset);
    void PrincipalBlinkActivated();
    void PrincipalLookActivated();
    void PrincipalExitActivated();
    void PrincipalAlarm();
    void PrincipalExiting();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PrincipalAnimator>& b);

private:
    // The door keeper; a null-reference error without one.
    PrincipalDoorKeeper& Door();
    PrincipalHandler& Handler();
    DivivUvozev::Animator& Figure();
    void ShowDoor(const Ref<DivivUvozev::Sprite>& sprite);
    void ShowAlarm(const Ref<DivivUvozev::Sprite>& sprite);
};
