#pragma once
// Classroom3TeacherSc: the third classroom's teacher. She reads between
// looks, closes the beam when her coroutines stop, logs a look without its
// warning mark, and with beamGoingToNewLookAt turns an open beam toward a
// newly demanded table instead of restarting her cycle.
#include "Game/Classroom/ClassroomTeacher.h"

class Classroom3TeacherSc : public ClassroomTeacher
{
public:
    static constexpr Traits kTraits{.lookingCoroutine = "C3TeacherLookingStateCoroutine",
                                    .actionsCoroutine = "C3TeacherActionsCoroutine",
                                    .name = "Classroom3TeacherSc",
                                    .readingActions = true,
                                    .raisesPupils = true,
                                    .stopClosesBeam = true,
                                    .logsMissingMark = true,
                                    .logsMessages = true};

    Classroom3TeacherSc() : ClassroomTeacher(kTraits) {}

    void TeacherShouldLook(int32_t lookAtPos) override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Classroom3TeacherSc>& b);
};
