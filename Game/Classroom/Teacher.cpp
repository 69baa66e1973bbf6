#include "Game/Classroom/Teacher.h"

#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"

Ref<Teacher> Teacher::GetInstance()
{
    Ref<DivivUvozev::GameObject> teacher = DivivUvozev::GameObject::FindWithTag(System::String::New("Teacher"));
    return teacher.Get() ? teacher->GetComponent<Teacher>() : Ref<Teacher>();
}

void Teacher::DescribeScriptClass(ScriptRuntime::ClassBuilder<Teacher>& b)
{
    b.Name("", "Teacher")
        .Base<DivivUvozev::MonoBehaviour>()
        .Method<&Teacher::GetInstance>("GetInstance")
        .Method<&Teacher::ContinuePlay>("ContinuePlay")
        .Field("_lookAtTable", &Teacher::_lookAtTable, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Field("_levelDataSections", &Teacher::_levelDataSections, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&Teacher::StopLooking>("StopLooking")
        .Method<&Teacher::TeacherShouldLook>("TeacherShouldLook")
        .Method<&Teacher::UpdateFromXml>("UpdateFromXml");
}
