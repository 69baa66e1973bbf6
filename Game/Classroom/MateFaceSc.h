#pragma once
// MateFaceSc: a classmate's optional face, whose animator plays a state per
// mood: "<anim> face", or, angry, "<anim> angry <level> face" with the
// level 1 to 4 by the anger value's quarter.
#include "ScriptAPI/Animation/Animator.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class MateFaceSc : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::Animator> _anim;
    // The state asked for last.
    Ref<System::String> _currentFace;

    void Start();
    void AnimateFace(Ref<System::String> anim, bool angry, float _angerValue);
    // The angry level of an anger value: 1 up to 0.25, 2 up to 0.5, 3 up to 0.75, else 4.
    static int32_t AngerLevel(float angerValue);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MateFaceSc>& b);
};
