#pragma once
// ToggleAnimatorBool: flips one bool parameter of an animator, for UI events.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Animation/Animator.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class ToggleAnimatorBool : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::Animator> anim;

    void ToogleBool(Ref<System::String> name);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ToggleAnimatorBool>& b);
};
