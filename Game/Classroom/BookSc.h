#pragma once
// BookSc: the teacher's book, tagged "TeacherBook"; its "book start" clip
// plays the paper-fold sound through its event.
#include <cstdint>

#include "ScriptAPI/Animation/Animator.h"
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/Core/MonoBehaviour.h"

class BookSc : public DivivUvozev::MonoBehaviour
{
public:
    Ref<DivivUvozev::AudioClip> paperFoldAC;
    Ref<DivivUvozev::Animator> _animSprite;

    void Start();
    void AnimationEventHandler(Ref<DivivUvozev::Animator> animator, Ref<DivivUvozev::AnimationClip> clip, int32_t frame);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<BookSc>& b);
};
