#pragma once
// CharacterOpn: a hero's option on the character-select scene. Its frame
// shows while pressed and while selected; selecting plays the hero's
// "JoryPassedAnim" (restarted through "Idle" when already selected),
// deselecting plays "PassedAnimReverse".
#include "Game/Screens/BaseOption.h"
#include "ScriptAPI/Animation/Animator.h"
#include "ScriptAPI/Core/GameObject.h"

class CharacterOpn : public BaseOption
{
public:
    static constexpr float kReplayDelaySeconds = 0.05f;

    Ref<DivivUvozev::Animator> animator;
    Ref<DivivUvozev::GameObject> frame;

    void set_Selected(bool value) override;

    void Awake();
    void OnMouseDown();
    void OnMouseExit();
    void PlayJoryPassedAnim();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<CharacterOpn>& b);
};
