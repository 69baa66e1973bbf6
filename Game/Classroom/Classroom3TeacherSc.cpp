/*
 * Answers a demanded look either by restarting the looking coroutine, as the base does, or, with
 * beamGoingToNewLookAt, by planning the beam anew and leaving the coroutine alone.
 */
#include "Game/Classroom/Classroom3TeacherSc.h"

#include "Game/Classroom/TeacherViewSc.h"

void Classroom3TeacherSc::TeacherShouldLook(int32_t lookAtPos)
{
    // The table stays remembered until StopLooking sets it back to -1, so repeated demands for it
    // in between change nothing.
    if (lookAtPos == _lookAtPos)
        return;
    _lookAtPos = lookAtPos;
    Ref<TeacherViewSc> beam = Beam();
    beam->SetLookAtPosition(lookAtPos, true);
    if (!beamGoingToNewLookAt)
        return RestartDemandedLook();
    beam->CreateNewBeamState(lookAtPos, true);
    if (beam->IsInBeamSession())
        beam->UpdateTeacherViewNotFromZeroScale();
    else
        StartCoroutine(System::String::New(traits().lookingCoroutine));
    _teacherShouldLook = true;
}

void Classroom3TeacherSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<Classroom3TeacherSc>& b)
{
    using T = Classroom3TeacherSc;
    b.Name("", "Classroom3TeacherSc")
        .Base<ClassroomTeacher>()
        .Method<&ClassroomTeacher::LookingStateCoroutine>("C3TeacherLookingStateCoroutine")
        .Method<&ClassroomTeacher::ActionsCoroutine>("C3TeacherActionsCoroutine")
        .Method<&T::TeacherShouldLook>("TeacherShouldLook");
}
