#pragma once
// ScheduledTeacher: what the classroom teachers and the reading teacher
// share on top of Teacher: the looking schedule copied from the level
// controller at start, the weighted look list (one record per unit of a
// rest class's weight) and the action list, the record pick, the book,
// the cough and the reseed from the clock.
#include <cstdint>

#include "Game/Classroom/ExclamationMarkSc.h"
#include "Game/Classroom/Teacher.h"
#include "Game/Classroom/TeacherViewSc.h"
#include "Game/Classroom/TeacherAnimationState.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/YieldInstructions.h"

class ScheduledTeacher : public Teacher
{
public:
    using StateList = System::Collections::Generic::List<Ref<TeacherAnimationState>>;

    // The bounds of one rest class: a look followed by a rest between them.
    struct RestClass
    {
        int32_t weight = 0;
        float minTime = 0;
        float maxTime = 0;
    };

    Ref<DivivUvozev::AudioClip> coughingAC;
    float goingUp = 130;
    float touchGlassDuration = 1.1f;
    float lookingDuration = 3;
    float notLookingFirstInterval = 10;
    int32_t lookingAPercentage = 5;
    int32_t lookingBPercentage = 20;
    int32_t lookingCPercentage = 25;
    int32_t lookingDPercentage = 50;
    int32_t readingPercentage = 20;
    int32_t coughingPercentage = 20;
    int32_t bookPercentage = 20;
    Ref<DivivUvozev::Animator> _bookAnimSprite;
    Ref<StateList> _teacherStateStr = MakeRef<StateList>();
    Ref<StateList> _teacherLookingStateStr = MakeRef<StateList>();
    float _teacherStatesCount = 0;
    float _teacherLookingStatesCount = 0;
    Ref<ExclamationMarkSc> _excMarkSc;
    bool _firstTimeStartLookingCoro = true;
    float debugTime = 0;

    // count records (name, duration, minRandom, maxRandom, not looking);
    // nothing for a count of 0 or less.
    static void AppendStates(StateList& list, int32_t count, const char* name, float duration, float minRandom,
                             float maxRandom);
    // The record at the nearest integer to a uniform real in 0 … countMinusOne;
    // an empty list raises the list's out-of-range error.
    static Ref<TeacherAnimationState> PickState(StateList& list, float countMinusOne);
    // The index PickState takes for a drawn real.
    static int32_t PickIndex(float drawn);

    bool looking() const { return _looking; }
    void BookStart();
    void Awake() {}

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ScheduledTeacher>& b);

protected:
    // The level controller's schedule into this teacher's fields; without a
    // level controller a null-reference error.
    void CopyLevelSchedule();
    // The book's animator, when an object is tagged "TeacherBook".
    void FindBook();
    // The look list from the four rest classes A to D, in that order.
    void FillLookList(const char* name, const RestClass (&classes)[4]);
    void PlayCough();
    bool Playing();
    // The teacher's beam; a null-reference error without one.
    static Ref<TeacherViewSc> Beam();
    static void Reseed();
    static Ref<DivivUvozev::WaitForSeconds> Wait(float seconds);
};
