/*
 * Raises the click event for a left click or a submit, both through Press, which does nothing
 * while the button is inactive or not interactable. A submit has no release to end the pressed
 * look, so OnSubmit starts a coroutine that brings the stored state back after the fade time.
 */
#include "ScriptAPI/UI/Controls/Button.h"
#include "ScriptAPI/Core/Attributes.h"
#include "ScriptAPI/Core/Time.h"

namespace DivivUvozev::UI
{
Button::Button() : m_OnClick(MakeRef<ButtonClickedEvent>()) {}

void Button::Press()
{
    if (!IsActive() || !IsInteractable())
        return;
    m_OnClick->Invoke();
}

void Button::OnPointerClick(Ref<PointerEventData> eventData)
{
    if (eventData->button != PointerEventData::InputButton::Left)
        return;
    Press();
}

void Button::OnSubmit(Ref<BaseEventData>)
{
    Press();
    // Tested again after Press, since a listener may just have disabled the button; it then gets
    // no pressed look and no coroutine.
    if (!IsActive() || !IsInteractable())
        return;
    DoStateTransition(SelectionState::Pressed, false);
    StartCoroutine(OnFinishSubmit());
}

Ref<System::Collections::IEnumerator> Button::OnFinishSubmit()
{
    float fadeTime = colors().fadeDuration();
    float elapsedTime = 0;
    while (elapsedTime < fadeTime)
    {
        elapsedTime += Time::unscaledDeltaTime();
        co_yield nullptr;
    }
    // The state is read after the wait, so a selection change during the fade is respected. A fade
    // time of 0 skips the loop and gets here without waiting.
    DoStateTransition(currentSelectionState(), false);
}

void Button::ButtonClickedEvent::DescribeScriptClass(ScriptRuntime::ClassBuilder<ButtonClickedEvent>& b)
{
    b.Name("DivivUvozev.UI", "Button/ButtonClickedEvent")
        .Base<Events::RuvovEvent<>>()
        .Flags(ScriptRuntime::kClassSerializable);
}

void Button::DescribeScriptClass(ScriptRuntime::ClassBuilder<Button>& b)
{
    b.Name("DivivUvozev.UI", "Button")
        .Base<Selectable>()
        .Implements<EventSystems::IPointerClickHandler>()
        .Implements<EventSystems::ISubmitHandler>()
        .Attribute(AddComponentMenu::New(System::String::New("UI/Button"), 30))
        // Also read under its former name "onClick".
        .Field("m_OnClick", &Button::m_OnClick, ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>()
        .Method<&Button::OnPointerClick>("OnPointerClick")
        .Method<&Button::OnSubmit>("OnSubmit")
        .Method<&Button::OnFinishSubmit>("OnFinishSubmit");
}
} // namespace DivivUvozev::UI
