/*
 * Gives each object its own set of the three names and registers them as script fields.
 */
#pragma once
// TeacherClassTypes: the names of the level class types the level data's
// "levelClassType" takes.
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"

class TeacherClassTypes : public System::Object
{
public:
    Ref<System::String> TeacherReadingClass = System::String::New("TeacherReadingClass");
    Ref<System::String> TeacherWalkingClass = System::String::New("TeacherWalkingClass");
    // The text is "Classroom3", without the "Class" ending of the member name, so level data must
    // be compared with the value and not with the identifier.
    Ref<System::String> Classroom3Class = System::String::New("Classroom3");

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TeacherClassTypes>& b)
    {
        using T = TeacherClassTypes;
        b.Name("", "TeacherClassTypes")
            .Field("TeacherReadingClass", &T::TeacherReadingClass)
            .Field("TeacherWalkingClass", &T::TeacherWalkingClass)
            .Field("Classroom3Class", &T::Classroom3Class);
    }
};
