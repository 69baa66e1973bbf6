/*
 * Drives one option's frame and animator from touches and from set_Selected, which keeps _selected
 * so that a repeated selection can be told from a first one.
 */
#include "Game/Screens/CharacterOpn.h"

void CharacterOpn::Awake() { frame->SetActive(false); }
void CharacterOpn::OnMouseDown() { frame->SetActive(true); }
void CharacterOpn::OnMouseExit() { frame->SetActive(false); }

void CharacterOpn::set_Selected(bool value)
{
    frame->SetActive(value);
    if (!value)
    {
        // Runs on every deselect, even when the option was not selected before.
        animator->Play(System::String::New("PassedAnimReverse"));
        _selected = false;
        return;
    }
    if (_selected)
    {
        // Through "Idle" first so the animation starts over.
        animator->Play(System::String::New("Idle"));
        // The short delay lets the animator enter "Idle" before the passed animation is asked for
        // again. Invoke finds the method by this name, so the string must follow a rename.
        Invoke(System::String::New("PlayJoryPassedAnim"), kReplayDelaySeconds);
    }
    else
    {
        PlayJoryPassedAnim();
    }
    _selected = true;
}

void CharacterOpn::PlayJoryPassedAnim() { animator->Play(System::String::New("JoryPassedAnim")); }

void CharacterOpn::DescribeScriptClass(ScriptRuntime::ClassBuilder<CharacterOpn>& b)
{
    using C = CharacterOpn;
    b.Name("", "CharacterOpn")
        .Base<BaseOption>()
        .Field("animator", &C::animator, ScriptRuntime::kFieldPublic)
        .Field("frame", &C::frame, ScriptRuntime::kFieldPublic)
        .Method<&C::set_Selected>("set_Selected")
        .Method<&C::Awake>("Awake")
        .Method<&C::OnMouseDown>("OnMouseDown")
        .Method<&C::OnMouseExit>("OnMouseExit")
        .Method<&C::PlayJoryPassedAnim>("PlayJoryPassedAnim");
}
