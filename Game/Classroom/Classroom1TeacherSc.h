#pragma once
// Classroom1TeacherSc: the first classroom's teacher. She marks herself
// looking while the beam is open, plays "stopLookingAnim" when a look ends
// and has no idle actions.
#include "Game/Classroom/ClassroomTeacher.h"

class Classroom1TeacherSc : public ClassroomTeacher
{
public:
    static constexpr Traits kTraits{.lookingCoroutine = "C1TeacherLookingStateCoroutine",
                                    .actionsCoroutine = "C1TeacherActionsCoroutine",
                                    .name = "Classroom1TeacherSc",
                                    .raisesPupils = true,
                                    .startLookingSetsLooking = true,
                                    .stopLookingPlaysAnim = true,
                                    .logsEventLines = true};

    Classroom1TeacherSc() : ClassroomTeacher(kTraits) {}

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Classroom1TeacherSc>& b)
    {
        b.Name("", "Classroom1TeacherSc")
            .Base<ClassroomTeacher>()
            .Method<&ClassroomTeacher::LookingStateCoroutine>("C1TeacherLookingStateCoroutine")
            .Method<&ClassroomTeacher::ActionsCoroutine>("C1TeacherActionsCoroutine");
    }
};
