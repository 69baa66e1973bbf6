#pragma once
// DivivUvozev.UI.Selectable: the base of every interactive control. It keeps
// the pointer and selection flags from the events it receives, derives one of
// four looks from them, shows it by a colour tint, a sprite swap or an
// animator trigger, asks the canvas groups above it whether it may be used,
// and finds its neighbour in a direction for keyboard navigation.
#include "Platform/ScriptRuntime/List.h"
#include "ScriptAPI/Animation/Animator.h"
#include "ScriptAPI/EventSystems/EventInterfaces.h"
#include "ScriptAPI/UIBase/UIBehaviour.h"
#include "ScriptAPI/UI/CanvasGroup.h"
#include "ScriptAPI/UI/Controls/AnimationTriggers.h"
#include "ScriptAPI/UI/Controls/ColorBlock.h"
#include "ScriptAPI/UI/Controls/Navigation.h"
#include "ScriptAPI/UI/Controls/SpriteState.h"
#include "ScriptAPI/UI/Core/Graphic.h"
#include "ScriptAPI/UI/Core/Image.h"

namespace DivivUvozev::UI
{
class Selectable : public EventSystems::UIBehaviour,
                   public EventSystems::IMoveHandler,
                   public EventSystems::IPointerDownHandler,
                   public EventSystems::IPointerUpHandler,
                   public EventSystems::IPointerEnterHandler,
                   public EventSystems::IPointerExitHandler,
                   public EventSystems::ISelectHandler,
                   public EventSystems::IDeselectHandler
{
public:
    enum class Transition : int32_t { None = 0, ColorTint = 1, SpriteSwap = 2, Animation = 3 };
    enum class SelectionState : int32_t { Normal = 0, Highlighted = 1, Pressed = 2, Disabled = 3 };
    using SelectableList = System::Collections::Generic::List<Ref<Selectable>>;
    using PointerEventData = EventSystems::PointerEventData;
    using BaseEventData = EventSystems::BaseEventData;
    using AxisEventData = EventSystems::AxisEventData;

    Selectable();

    // Every enabled selectable in the order they were enabled: the live list.
    static Ref<SelectableList> allSelectables();

    // The setters store and re-evaluate the look only on a real change.
    Navigation navigation() { return m_Navigation; }
    void set_navigation(Navigation value);
    Transition transition() { return m_Transition; }
    void set_transition(Transition value);
    ColorBlock colors() { return m_Colors; }
    void set_colors(ColorBlock value);
    SpriteState spriteState() { return m_SpriteState; }
    void set_spriteState(SpriteState value);
    Ref<AnimationTriggers> animationTriggers() { return m_AnimationTriggers; }
    void set_animationTriggers(Ref<AnimationTriggers> value);
    Ref<Graphic> targetGraphic() { return m_TargetGraphic; }
    void set_targetGraphic(Ref<Graphic> value);
    bool interactable() { return m_Interactable; }
    void set_interactable(bool value);
    // The target graphic when it is an image; the setter stores without re-evaluating.
    Ref<Image> image();
    void set_image(Ref<Image> value) { m_TargetGraphic = std::move(value); }
    // The component named "Animator" on this game object, looked up on every call.
    Ref<Animator> animator();

    virtual bool IsInteractable() { return m_GroupsAllowInteraction && m_Interactable; }
    // The best enabled, interactable, navigable selectable in a world direction, or none.
    Ref<Selectable> FindSelectable(Vector3 dir);
    virtual Ref<Selectable> FindSelectableOnLeft();
    virtual Ref<Selectable> FindSelectableOnRight();
    virtual Ref<Selectable> FindSelectableOnUp();
    virtual Ref<Selectable> FindSelectableOnDown();
    // The neighbour a move in dir leads to, through the finders above; none for no direction.
    Ref<Selectable> FindSelectableInMove(EventSystems::MoveDirection dir);
    // Does nothing without a current event system or while it is changing the selection.
    virtual void Select();

    void OnMove(Ref<AxisEventData> eventData) override;
    void OnPointerDown(Ref<PointerEventData> eventData) override;
    void OnPointerUp(Ref<PointerEventData> eventData) override;
    void OnPointerEnter(Ref<PointerEventData> eventData) override;
    void OnPointerExit(Ref<PointerEventData> eventData) override;
    void OnSelect(Ref<BaseEventData> eventData) override;
    void OnDeselect(Ref<BaseEventData> eventData) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDidApplyAnimationProperties() override { OnSetProperty(); }
    void OnCanvasGroupChanged() override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Selectable>& b);
    // Drops the list of the enabled selectables; the next use makes a new,
    // empty one: a new run's first state.
    static void ResetStatics();

    Navigation m_Navigation = Navigation::defaultNavigation();
    Transition m_Transition = Transition::ColorTint;
    ColorBlock m_Colors = ColorBlock::defaultColorBlock();
    SpriteState m_SpriteState;
    Ref<AnimationTriggers> m_AnimationTriggers;
    bool m_Interactable = true;
    Ref<Graphic> m_TargetGraphic;

protected:
    SelectionState currentSelectionState() { return m_CurrentSelectionState; }

    bool IsPressed();
    [[deprecated("Is Pressed no longer requires eventData")]] bool IsPressed(Ref<BaseEventData>) { return IsPressed(); }
    bool IsHighlighted(Ref<BaseEventData> eventData);
    void UpdateSelectionState(Ref<BaseEventData> eventData);
    // Clears the flags and shows the normal look at once.
    virtual void InstantClearState();
    virtual void DoStateTransition(SelectionState state, bool instant);
    // The state from the flags, shown as disabled while not interactable.
    void InternalEvaluateAndTransitionToSelectionState(bool instant);
    // Where a ray from the rect's centre in dir meets its edge (z 0); zero without a rect.
    static Vector3 GetPointOnRectEdge(Ref<RectTransform> rect, Vector2 dir);

private:
    void OnSetProperty() { InternalEvaluateAndTransitionToSelectionState(false); }
    void EvaluateAndTransitionToSelectionState(Ref<BaseEventData> eventData);
    void Navigate(Ref<AxisEventData> eventData, Ref<Selectable> sel);
    void StartColorTween(Color targetColor, bool instant);
    void DoSpriteSwap(Ref<Sprite> newSprite);
    void TriggerAnimation(Ref<System::String> triggername);

    bool m_GroupsAllowInteraction = true;
    SelectionState m_CurrentSelectionState = SelectionState::Normal;
    Ref<System::Collections::Generic::List<Ref<CanvasGroup>>> m_CanvasGroupCache;
    bool isPointerInside = false;
    bool isPointerDown = false;
    bool hasSelection = false;

    static Ref<SelectableList>& s_List();
};
} // namespace DivivUvozev::UI
