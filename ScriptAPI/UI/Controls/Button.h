#pragma once
// DivivUvozev.UI.Button: a selectable that raises onClick on a left click or
// a submit; a submit also flashes the pressed look for the fade time.
#include "ScriptAPI/Events/RuvovEvent.h"
#include "ScriptAPI/UI/Controls/Selectable.h"

namespace DivivUvozev::UI
{
class Button : public Selectable, public EventSystems::IPointerClickHandler, public EventSystems::ISubmitHandler
{
public:
    class ButtonClickedEvent : public Events::RuvovEvent<>
    {
    public:
        static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ButtonClickedEvent>& b);
    };

    Button();

    Ref<ButtonClickedEvent> onClick() { return m_OnClick; }
    void set_onClick(Ref<ButtonClickedEvent> value) { m_OnClick = std::move(value); }

    virtual void OnPointerClick(Ref<PointerEventData> eventData) override;
    virtual void OnSubmit(Ref<BaseEventData> eventData) override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Button>& b);

    Ref<ButtonClickedEvent> m_OnClick;

private:
    // Raises onClick when active and interactable.
    void Press();
    // Waits the fade time on unscaled time, then shows the stored state again.
    Ref<System::Collections::IEnumerator> OnFinishSubmit();
};
} // namespace DivivUvozev::UI
