/*
 * Filters demanded looks and repeated animator requests for the second classroom before the shared
 * look cycle acts on them.
 */
#include "Game/Classroom/Classroom2TeacherSc.h"

#include "Game/Kit/KitText.h"
#include "ScriptAPI/Core/Debug.h"

void Classroom2TeacherSc::TeacherShouldLook(int32_t lookAtPos)
{
    if (_abductionStatus != AbductionStates::None)
        return;
    ClassroomTeacher::TeacherShouldLook(lookAtPos);
}

void Classroom2TeacherSc::PlayAnim(Ref<System::String> name)
{
    // Compares the text, not the references, since the look cycle builds a new string for each
    // request.
    if (KitText::Of(name) == KitText::Of(_currentAnimName))
        return;
    _currentAnimName = name;
    DivivUvozev::Debug::LogWarning(KitText::Join("TEACHER CHECKING STUFF: ", name));
    // The call must stay qualified: the virtual one would return to PlayAnim, match the name just
    // stored and never reach the animator.
    ClassroomTeacher::RequestAnim(name);
}

void Classroom2TeacherSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<Classroom2TeacherSc>& b)
{
    using T = Classroom2TeacherSc;
    b.Name("", "Classroom2TeacherSc")
        .Base<ClassroomTeacher>()
        .Field("_currentAnimName", &T::_currentAnimName, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&ClassroomTeacher::LookingStateCoroutine>("C3TeacherLookingStateCoroutine")
        .Method<&T::TeacherShouldLook>("TeacherShouldLook")
        .Method<&T::PlayAnim>("PlayAnim");
}
