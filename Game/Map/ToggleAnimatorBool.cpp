/*
 * Flips the named parameter by reading its value from the animator and writing back the opposite,
 * so no second copy of the state is kept here; without an animator nothing happens.
 */
#include "Game/Map/ToggleAnimatorBool.h"

void ToggleAnimatorBool::ToogleBool(Ref<System::String> name)
{
    if (anim)
        anim->SetBool(name, !anim->GetBool(name));
}

void ToggleAnimatorBool::DescribeScriptClass(ScriptRuntime::ClassBuilder<ToggleAnimatorBool>& b)
{
    b.Name("", "ToggleAnimatorBool")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("anim", &ToggleAnimatorBool::anim, ScriptRuntime::kFieldPublic)
        .Method<&ToggleAnimatorBool::ToogleBool>("ToogleBool");
}
