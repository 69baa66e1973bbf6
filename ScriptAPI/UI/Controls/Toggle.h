#pragma once
// DivivUvozev.UI.Toggle: an on/off selectable. A click or a submit flips its
// value, its check graphic fades in or out, and its event reports the new
// value; in a toggle group at most one member is on.
#include "ScriptAPI/Events/RuvovEvent.h"
#include "ScriptAPI/UI/Controls/Selectable.h"
#include "ScriptAPI/UI/Core/ICanvasElement.h"

namespace DivivUvozev::UI
{
class ToggleGroup;

class Toggle : public Selectable,
               public EventSystems::IPointerClickHandler,
               public EventSystems::ISubmitHandler,
               public ICanvasElement
{
public:
    enum class ToggleTransition : int32_t { None = 0, Fade = 1 };

    class ToggleEvent : public Events::RuvovEvent<bool>
    {
    public:
        static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ToggleEvent>& b);
    };

    Toggle();

    bool isOn() { return m_IsOn; }
    // Works whether or not the toggle is interactable; raises the event on a change.
    void set_isOn(bool value) { Set(value, true); }
    Ref<ToggleGroup> group() { return m_Group; }
    // Leaves the old group, joins the new one and shows the value at once.
    void set_group(Ref<ToggleGroup> value);

    // The toggle never queues itself.
    virtual void Rebuild(CanvasUpdate) override {}
    Ref<Transform> transform() override { return Component::transform(); }
    bool IsDestroyed() override { return UIBehaviour::IsDestroyed(); }

    virtual void OnPointerClick(Ref<PointerEventData> eventData) override;
    virtual void OnSubmit(Ref<BaseEventData> eventData) override;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override { PlayEffect(true); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Toggle>& b);

    ToggleTransition toggleTransition = ToggleTransition::Fade;
    Ref<Graphic> graphic;
    Ref<ToggleGroup> m_Group;
    Ref<ToggleEvent> onValueChanged;
    bool m_IsOn = false;

private:
    void Set(bool value, bool sendCallback);
    void SetToggleGroup(Ref<ToggleGroup> newGroup, bool setMemberValue);
    void PlayEffect(bool instant);
    void InternalToggle();
};
} // namespace DivivUvozev::UI
