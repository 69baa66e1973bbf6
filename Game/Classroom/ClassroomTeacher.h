#pragma once
// ClassroomTeacher: the look cycle the three classroom teachers share.
// The looking coroutine waits for play, picks a rest class, takes the
// first-look rest once, asks the beam for a look, warns, opens the beam for
// its total looking duration, closes it and rests; the action coroutine
// plays idle actions between looks; demanded looks restart the cycle as
// an angry look; clip events open and close the beam, start the book and
// play the cough. Where the three classrooms differ is their Traits.
#include <cstdint>

#include "Game/Classroom/ScheduledTeacher.h"

class ClassroomTeacher : public ScheduledTeacher
{
public:
    struct Traits
    {
        const char* lookingCoroutine = nullptr;
        const char* actionsCoroutine = nullptr;  // null: no action coroutine
        const char* name = nullptr;              // the behaviour's class name, for log lines
        bool readingActions = false;             // the action list holds the reading records
        bool raisesPupils = false;               // the pupils go up 10 units during a look
        bool startLookingSetsLooking = false;
        bool stopLookingPlaysAnim = false;       // "stopLookingAnim" at the end of a look
        bool stopClosesBeam = false;             // stopping the coroutines closes the beam
        bool animatesOnlyWhilePlaying = false;   // "Idle" and "backToIdle" only while playing
        bool logsMissingMark = false;
        bool logsMessages = false;               // OnMouseDown and LevelEnded log lines
        bool logsEventLines = false;             // the action start and look event log lines
    };

    Ref<DivivUvozev::TextMesh> _gameOver;
    Ref<TeacherAnimationState> _teacherLookingState;
    Ref<DivivUvozev::GameObject> _pupils;
    DivivUvozev::Vector3 _pupilsInitialPosition{};
    int32_t _lookAtPos = -1;

    explicit ClassroomTeacher(const Traits& traits) : _traits(traits) {}

    void Start() override;
    void TeacherShouldLook(int32_t lookAtPos) override;
    void StopTeacherCoroutines() override;
    void RestartTeacherCoroutines() override;
    void StopLooking(bool fast) override;
    void UpdateFromXml(Ref<Dictionary> xml) override { Teacher::UpdateFromXml(xml); }

    Ref<IEnumerator> LookingStateCoroutine();
    Ref<IEnumerator> ActionsCoroutine();
    void StartLooking(bool angry);
    void LevelEnded(int32_t level, int32_t remainingSeconds);
    void OnMouseDown();
    void AnimationEventHandler(Ref<DivivUvozev::Animator> animator, Ref<DivivUvozev::AnimationClip> clip, int32_t frame);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ClassroomTeacher>& b);

protected:
    // A request to the teacher's animator; a null-reference error without one.
    virtual void RequestAnim(Ref<System::String> state);
    // Stops the looking coroutine by name, marks the look demanded and starts it again.
    void RestartDemandedLook();
    const Traits& traits() const { return _traits; }

private:
    void FindChildren();
    void StartCoroutines();
    void LogLine(const char* text);

    const Traits& _traits;
};
