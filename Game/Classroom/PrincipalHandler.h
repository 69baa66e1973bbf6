#pragma once
// PrincipalHandler: the principal's schedule, a teacher so that his beam
// finds him and the catch applies. At the closed door he waits a random
// time; then the alarm blinks for 3 s, he looks for one beam session and
// leaves in 0.75 s. He stays at the door while the teacher looks unless
// allowed, and stops after maxAppearances. The schedule stands still while
// the game is not playing; each change raises its event.
#include <cstdint>

#include "Game/Classroom/Teacher.h"
#include "ScriptAPI/Events/RuvovAction.h"

class TeacherViewSc;

class PrincipalHandler : public Teacher
{
public:
    using Action = DivivUvozev::Events::RuvovAction;

    enum class PrincipalStates : int32_t
    {
        ClosedDoor = 0,
        BlinkingAlarm = 1,
        Looking = 2,
        Exiting = 3,
    };

    static constexpr float s_blinkingTime = 3;
    static constexpr float s_exitTime = 0.75f;
    // The level on which the principal's tooltip is asked for.
    static constexpr int32_t kTutorialLevel = 25;

    bool canLookWhileTeacherIsLooking = false;
    int32_t maxAppearances = 3;
    float startDelay = 10;
    float minShowRate = 5;
    float maxShowRate = 10;
    Ref<System::String> beamType;
    PrincipalStates _principalStatus = PrincipalStates::ClosedDoor;
    Ref<TeacherViewSc> _beam;
    float _principalTimer = 0;
    float _showUpTime = 0;
    int32_t _appearanceCounter = 0;
    Ref<Action> ActivatePrincipalBlink;
    Ref<Action> ActivatePrincipalLook;
    Ref<Action> ActivatePrincipalExit;

    void Awake();
    void Start() override;
    void Update();
    void ClosedDoorState();
    void BlinkingAlarmState();
    void LookingState();
    void ExitingState();
    float GetShowRange();
    void UpdateFromXml(Ref<Dictionary> principalData) override;
    void SetPrincipalAnimator(Ref<DivivUvozev::Animator> animator) { _animator = std::move(animator); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PrincipalHandler>& b);

private:
    static void Raise(const Ref<Action>& event);
    // The beam; a null-reference error without one.
    Ref<TeacherViewSc> Beam();
};
