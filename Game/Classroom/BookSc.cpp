/*
 * Compares the name of the clip behind each animation event with a fixed text, so renaming the
 * clip in the content silences the sound; events of other clips pass without effect.
 */
#include "Game/Classroom/BookSc.h"

#include "Game/Kit/KitText.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Animation/Motion.h"
#include "ScriptAPI/Core/Transform.h"

void BookSc::Start() { _animSprite = GetComponent<DivivUvozev::Animator>(); }

void BookSc::AnimationEventHandler(Ref<DivivUvozev::Animator>, Ref<DivivUvozev::AnimationClip> clip, int32_t)
{
    // A missing clip raises the script runtime's null reference error before its name is read; the
    // animator and the frame number are not used.
    if (clip == nullptr)
        ScriptRuntime::ThrowNullReference();
    if (KitText::Of(clip->name()) == "book start")
        DivivUvozev::AudioSource::PlayClipAtPoint(paperFoldAC, transform()->position());
}

void BookSc::DescribeScriptClass(ScriptRuntime::ClassBuilder<BookSc>& b)
{
    b.Name("", "BookSc")
        .Base<DivivUvozev::MonoBehaviour>()
        .Field("paperFoldAC", &BookSc::paperFoldAC)
        .Field("_animSprite", &BookSc::_animSprite, ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized)
        .Method<&BookSc::Start>("Start")
        .Method<&BookSc::AnimationEventHandler>("AnimationEventHandler");
}
