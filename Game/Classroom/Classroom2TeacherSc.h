#pragma once
// Classroom2TeacherSc: the second classroom's teacher. She has no idle
// actions, sends each animator request once through PlayAnim, turns back
// to idle after a look while playing, ignores demanded looks during an
// abduction and closes the beam when her coroutines stop.
#include "Game/Classroom/ClassroomTeacher.h"

class Classroom2TeacherSc : public ClassroomTeacher
{
public:
    static constexpr Traits kTraits{.lookingCoroutine = "C3TeacherLookingStateCoroutine",
                                    .name = "Classroom2TeacherSc",
                                    .stopClosesBeam = true,
                                    .animatesOnlyWhilePlaying = true,
                                    .logsMessages = true};

    Ref<System::String> _currentAnimName = System::String::New("");

    Classroom2TeacherSc() : ClassroomTeacher(kTraits) {}

    void TeacherShouldLook(int32_t lookAtPos) override;
    // Plays the state unless it was the last one requested.
    void PlayAnim(Ref<System::String> name);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Classroom2TeacherSc>& b);

protected:
    void RequestAnim(Ref<System::String> state) override { PlayAnim(state); }
};
