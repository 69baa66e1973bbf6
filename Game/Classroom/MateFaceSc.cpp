/*
 * Turns a mood name and an anger value into the name of an animator state and plays it. The
 * animator is fetched in Start, and until then a requested face is only remembered.
 */
#include "Game/Classroom/MateFaceSc.h"

#include <string>

#include "Game/Kit/KitText.h"
#include "Platform/ScriptRuntime/Registration.h"

void MateFaceSc::Start()
{
    _anim = GetComponent<DivivUvozev::Animator>();
    AnimateFace(System::String::New("blank"), false, 0);
}

// The upper bounds are inclusive, so 0.5 is still level 2. Values below 0 give 1 and values above
// 1 give 4.
int32_t MateFaceSc::AngerLevel(float angerValue)
{
    if (angerValue <= 0.25f)
        return 1;
    if (angerValue <= 0.5f)
        return 2;
    return angerValue <= 0.75f ? 3 : 4;
}

void MateFaceSc::AnimateFace(Ref<System::String> anim, bool angry, float angerValue)
{
    const std::string name = KitText::Of(anim);
    // For "blank" at an anger of 0.6 this gives "blank angry 3 face", or "blank face" when not
    // angry. The animator needs states with exactly these names.
    _currentFace = System::String::New(angry ? name + " angry " + std::to_string(AngerLevel(angerValue)) + " face"
                                             : name + " face");
    if (_anim != nullptr)
        _anim->Play(_currentFace);
}

void MateFaceSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<MateFaceSc>& b)
{
    b.Name("", "MateFaceSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("_anim", &MateFaceSc::_anim, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Field("_currentFace", &MateFaceSc::_currentFace, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&MateFaceSc::Start>("Start")
        .Method<&MateFaceSc::AnimateFace>("AnimateFace");
}
