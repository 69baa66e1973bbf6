/*
 * Turns pointer, selection and canvas group events into the look of a control and finds the
 * neighbour that a move leads to. Event handlers change three flags (pointer inside, pointer down,
 * selected), a state is derived from them and kept, and DoStateTransition shows it as a tint,
 * sprite or animator trigger. Being disabled is laid over the kept state only while showing it.
 * Enabled controls share one list, joined in OnEnable and left in OnDisable, which FindSelectable
 * scans for the best target in a direction. The DescribeScriptClass functions at the end register
 * the types, their fields and script methods with the script runtime.
 */
#include "ScriptAPI/UI/Controls/Selectable.h"
#include <limits>
#include "Platform/ScriptRuntime/RunStatics.h"
#include "ScriptAPI/Core/Attributes.h"
#include "ScriptAPI/EventSystems/EventSystem.h"
#include "ScriptAPI/UIBase/SetPropertyUtility.h"

namespace DivivUvozev::UI
{
using ScriptRuntime::RunStatics;

namespace
{
// One shared bit is enough, so a mode that combines several bits passes the test for each of them.
bool HasFlag(Navigation::Mode mode, Navigation::Mode flag)
{
    return (static_cast<int32_t>(mode) & static_cast<int32_t>(flag)) != 0;
}

struct SelectableListStatics
{
    Ref<Selectable::SelectableList> list = MakeRef<Selectable::SelectableList>();
};

// The holder is allocated once and never deleted, so the list stays usable while other static
// objects are destroyed at exit. Its contents are renewed through Reset, not by replacing the
// holder.
RunStatics<SelectableListStatics>& SelectableStatics()
{
    static RunStatics<SelectableListStatics>& statics = *new RunStatics<SelectableListStatics>;
    return statics;
}
} // namespace

// With these values only the disabled look is translucent: it has the pressed grey, but alpha 128
// of 255, about half.
ColorBlock ColorBlock::defaultColorBlock()
{
    ColorBlock block;
    block.m_NormalColor = Color32(255, 255, 255, 255);
    block.m_HighlightedColor = Color32(245, 245, 245, 255);
    block.m_PressedColor = Color32(200, 200, 200, 255);
    block.m_DisabledColor = Color32(200, 200, 200, 128);
    block.m_ColorMultiplier = 1.0f;
    block.m_FadeDuration = 0.1f;
    return block;
}

// Compares exactly, channel by channel and without tolerance, so even a tiny change of a colour
// makes two blocks differ.
bool ColorBlock::operator==(const ColorBlock& other) const
{
    auto same = [](Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    return same(m_NormalColor, other.m_NormalColor) && same(m_HighlightedColor, other.m_HighlightedColor) &&
           same(m_PressedColor, other.m_PressedColor) && same(m_DisabledColor, other.m_DisabledColor) &&
           m_ColorMultiplier == other.m_ColorMultiplier && m_FadeDuration == other.m_FadeDuration;
}

// These defaults take effect only if the animator controller has triggers of the same names.
AnimationTriggers::AnimationTriggers()
    : m_NormalTrigger(System::String::New("Normal")),
      m_HighlightedTrigger(System::String::New("Highlighted")),
      m_PressedTrigger(System::String::New("Pressed")),
      m_DisabledTrigger(System::String::New("Disabled"))
{
}

// The group list is made once here and refilled by OnCanvasGroupChanged, which saves an allocation
// on each walk up the hierarchy.
Selectable::Selectable()
    : m_AnimationTriggers(MakeRef<AnimationTriggers>()),
      m_CanvasGroupCache(MakeRef<System::Collections::Generic::List<Ref<CanvasGroup>>>())
{
}

// Returns a reference into the current run's statics. Fetch it anew for each use and don't keep it
// across ResetStatics, which drops the list behind it.
Ref<Selectable::SelectableList>& Selectable::s_List()
{
    return SelectableStatics().Get().list;
}

Ref<Selectable::SelectableList> Selectable::allSelectables() { return s_List(); }

void Selectable::ResetStatics() { SelectableStatics().Reset(); }

void Selectable::set_navigation(Navigation value)
{
    if (SetPropertyUtility::SetStruct(m_Navigation, value))
        OnSetProperty();
}

void Selectable::set_transition(Transition value)
{
    if (SetPropertyUtility::SetStruct(m_Transition, value))
        OnSetProperty();
}

void Selectable::set_colors(ColorBlock value)
{
    if (SetPropertyUtility::SetStruct(m_Colors, value))
        OnSetProperty();
}

void Selectable::set_spriteState(SpriteState value)
{
    if (SetPropertyUtility::SetStruct(m_SpriteState, value))
        OnSetProperty();
}

void Selectable::set_animationTriggers(Ref<AnimationTriggers> value)
{
    if (SetPropertyUtility::SetClass(m_AnimationTriggers, std::move(value)))
        OnSetProperty();
}

void Selectable::set_targetGraphic(Ref<Graphic> value)
{
    if (SetPropertyUtility::SetClass(m_TargetGraphic, std::move(value)))
        OnSetProperty();
}

// The change is shown with the normal fade, not at once. The kept selection state is not touched,
// so enabling the control again brings back the look its last evaluated event gave it.
void Selectable::set_interactable(bool value)
{
    if (SetPropertyUtility::SetStruct(m_Interactable, value))
        OnSetProperty();
}

Ref<Image> Selectable::image() { return As<Image>(m_TargetGraphic); }

Ref<Animator> Selectable::animator() { return gameObject()->GetComponent<Animator>(); }

// A graphic that was already assigned wins; the one on this game object is only a fallback.
void Selectable::Awake()
{
    if (m_TargetGraphic == nullptr)
        m_TargetGraphic = GetComponent<Graphic>();
}

// Walks from this transform to the root and recomputes whether the groups permit interaction. One
// group that isn't interactable is enough to forbid it. A group that ignores its parents ends the
// walk: if it is interactable itself, a blocking group higher up has no effect.
void Selectable::OnCanvasGroupChanged()
{
    bool groupAllowInteraction = true;
    Ref<Transform> t = transform();
    while (t != nullptr)
    {
        t->GetComponents<CanvasGroup>(m_CanvasGroupCache);
        bool shouldBreak = false;
        // The walk stops only after this loop, so all groups on the same object are heard, even
        // when the first one already ignores its parents.
        for (Ref<CanvasGroup>& group : *m_CanvasGroupCache)
        {
            if (!group->interactable())
            {
                groupAllowInteraction = false;
                shouldBreak = true;
            }
            if (group->ignoreParentGroups())
                shouldBreak = true;
        }
        if (shouldBreak)
            break;
        t = t->parent();
    }
    // The look is evaluated only when the answer flips, so group changes that don't affect this
    // control start no new fade or trigger.
    if (groupAllowInteraction != m_GroupsAllowInteraction)
    {
        m_GroupsAllowInteraction = groupAllowInteraction;
        OnSetProperty();
    }
}

// The control joins the list before its look is shown. The state starts from the selection flag
// alone, because OnSelect may have set that flag while the control was inactive and evaluation was
// skipped. The transition is instant, so no fade is seen on appearing.
void Selectable::OnEnable()
{
    UIBehaviour::OnEnable();
    s_List()->Add(Ref<Selectable>(this));
    m_CurrentSelectionState = hasSelection ? SelectionState::Highlighted : SelectionState::Normal;
    InternalEvaluateAndTransitionToSelectionState(true);
}

// Mirrors OnEnable: the control leaves the list first, so FindSelectable can no longer offer it,
// and the base class is told last.
void Selectable::OnDisable()
{
    s_List()->Remove(Ref<Selectable>(this));
    InstantClearState();
    UIBehaviour::OnDisable();
}

// Calls the three display helpers directly, since DoStateTransition returns early once the object
// is inactive in the hierarchy. The kept state is left as it is; OnEnable sets it again.
void Selectable::InstantClearState()
{
    Ref<System::String> triggerName = m_AnimationTriggers ? m_AnimationTriggers->normalTrigger() : nullptr;
    isPointerInside = false;
    isPointerDown = false;
    hasSelection = false;
    switch (m_Transition)
    {
    // White is the neutral tint, which gives the graphic back its own colour. The configured
    // normal colour may be something else.
    case Transition::ColorTint: StartColorTween(Color::white(), true); break;
    case Transition::SpriteSwap: DoSpriteSwap(nullptr); break;
    case Transition::Animation: TriggerAnimation(triggerName); break;
    default: break;
    }
}

// Collects tint, sprite and trigger for the state first, then uses only the one that the
// transition kind calls for.
void Selectable::DoStateTransition(SelectionState state, bool instant)
{
    Color tintColor;
    Ref<Sprite> transitionSprite;
    Ref<System::String> triggerName;
    Ref<AnimationTriggers> triggers = m_AnimationTriggers;
    // Gives null when there is no trigger set, which TriggerAnimation takes as nothing to do.
    auto trigger = [&](Ref<System::String> (AnimationTriggers::*get)() const) {
        return triggers.Get() ? (triggers.Get()->*get)() : nullptr;
    };
    switch (state)
    {
    // The sprite stays null here, so a sprite swap removes the override and the image shows its
    // own sprite again.
    case SelectionState::Normal:
        tintColor = m_Colors.normalColor();
        triggerName = trigger(&AnimationTriggers::normalTrigger);
        break;
    case SelectionState::Highlighted:
        tintColor = m_Colors.highlightedColor();
        transitionSprite = m_SpriteState.highlightedSprite();
        triggerName = trigger(&AnimationTriggers::highlightedTrigger);
        break;
    case SelectionState::Pressed:
        tintColor = m_Colors.pressedColor();
        transitionSprite = m_SpriteState.pressedSprite();
        triggerName = trigger(&AnimationTriggers::pressedTrigger);
        break;
    case SelectionState::Disabled:
        tintColor = m_Colors.disabledColor();
        transitionSprite = m_SpriteState.disabledSprite();
        triggerName = trigger(&AnimationTriggers::disabledTrigger);
        break;
    default:
        tintColor = Color::black();
        triggerName = System::String::New("");
        break;
    }
    // An inactive object shows nothing, but the caller has already kept the state. OnEnable sets
    // the look when the object comes back.
    if (!gameObject()->activeInHierarchy())
        return;
    switch (m_Transition)
    {
    case Transition::ColorTint: StartColorTween(tintColor * m_Colors.colorMultiplier(), instant); break;
    case Transition::SpriteSwap: DoSpriteSwap(transitionSprite); break;
    case Transition::Animation: TriggerAnimation(triggerName); break;
    default: break;
    }
}

void Selectable::StartColorTween(Color targetColor, bool instant)
{
    if (m_TargetGraphic == nullptr)
        return;
    // A duration of 0 applies the colour at once. The two flags make the fade ignore the time
    // scale, so it also runs while the game is paused, and include alpha, which the translucent
    // disabled colour needs.
    m_TargetGraphic->CrossFadeColor(targetColor, instant ? 0.0f : m_Colors.fadeDuration(), true, true);
}

// Only the override is changed, so the image's own sprite is never lost. Nothing happens when the
// target graphic is missing or isn't an image.
void Selectable::DoSpriteSwap(Ref<Sprite> newSprite)
{
    Ref<Image> target = image();
    if (target == nullptr)
        return;
    target->set_overrideSprite(std::move(newSprite));
}

void Selectable::TriggerAnimation(Ref<System::String> triggername)
{
    Ref<Animator> found = animator();
    if (found == nullptr || !found->enabled() || !found->isActiveAndEnabled() ||
        found->runtimeAnimatorController() == nullptr || !triggername || triggername->Length() == 0)
        return;
    // An animator trigger stays set until a transition consumes it. Without this reset, a quick
    // press and release could leave the pressed trigger waiting and play it late. It must come
    // before SetTrigger, or it would clear the new trigger too.
    if (Ref<AnimationTriggers> triggers = m_AnimationTriggers)
    {
        found->ResetTrigger(triggers->normalTrigger());
        found->ResetTrigger(triggers->pressedTrigger());
        found->ResetTrigger(triggers->highlightedTrigger());
        found->ResetTrigger(triggers->disabledTrigger());
    }
    found->SetTrigger(triggername);
}

// Both flags are needed: dragging off the control while holding the button ends the pressed look,
// and coming back before release restores it.
bool Selectable::IsPressed() { return IsActive() && isPointerInside && isPointerDown; }

// Pressed and highlighted exclude each other, and pressed wins. A selected control counts as
// highlighted wherever the pointer is.
bool Selectable::IsHighlighted(Ref<BaseEventData> eventData)
{
    if (!IsActive() || IsPressed())
        return false;
    bool selected = hasSelection;
    if (Ref<PointerEventData> pointerData = As<PointerEventData>(eventData))
    {
        Ref<GameObject> press = pointerData->pointerPress();
        Ref<GameObject> self = gameObject();
        // For pointer events the pressed object matters too. The control is highlighted when its
        // own press was dragged off it, when the pointer is over it and the press is its own, or
        // when the pointer is over it and nothing is pressed. Passing over it while another object
        // is held does not highlight it.
        selected |= (isPointerDown && !isPointerInside && press == self) ||
                    (!isPointerDown && isPointerInside && press == self) ||
                    (!isPointerDown && isPointerInside && press == nullptr);
    }
    else
        selected |= isPointerInside;
    // Events without pointer data can't tell what is pressed, so for them the pointer being inside
    // is enough.
    return selected;
}

// Never stores Disabled; InternalEvaluateAndTransitionToSelectionState adds that when showing the
// state.
void Selectable::UpdateSelectionState(Ref<BaseEventData> eventData)
{
    if (IsPressed())
        m_CurrentSelectionState = SelectionState::Pressed;
    else if (IsHighlighted(eventData))
        m_CurrentSelectionState = SelectionState::Highlighted;
    else
        m_CurrentSelectionState = SelectionState::Normal;
}

// While the control is inactive the handlers still change their flags, but the kept state and the
// look stay as they were.
void Selectable::EvaluateAndTransitionToSelectionState(Ref<BaseEventData> eventData)
{
    if (!IsActive())
        return;
    UpdateSelectionState(std::move(eventData));
    InternalEvaluateAndTransitionToSelectionState(false);
}

void Selectable::InternalEvaluateAndTransitionToSelectionState(bool instant)
{
    // Works on a copy, so Disabled never overwrites the kept state. A highlighted control made
    // non-interactable shows Disabled and, once interactable again, shows Highlighted without a
    // new event.
    SelectionState state = m_CurrentSelectionState;
    if (IsActive() && !IsInteractable())
        state = SelectionState::Disabled;
    DoStateTransition(state, instant);
}

// Explicit mode returns the assigned neighbour even when it is null and never falls back to a
// search. Otherwise the direction follows the control's own rotation: turned by 90 degrees, its
// left points up or down in the world. The other three finders work the same way, and subclasses
// such as Scrollbar override them.
Ref<Selectable> Selectable::FindSelectableOnLeft()
{
    if (m_Navigation.mode() == Navigation::Mode::Explicit)
        return m_Navigation.selectOnLeft();
    if (HasFlag(m_Navigation.mode(), Navigation::Mode::Horizontal))
        return FindSelectable(transform()->rotation() * Vector3::left());
    return nullptr;
}

Ref<Selectable> Selectable::FindSelectableOnRight()
{
    if (m_Navigation.mode() == Navigation::Mode::Explicit)
        return m_Navigation.selectOnRight();
    if (HasFlag(m_Navigation.mode(), Navigation::Mode::Horizontal))
        return FindSelectable(transform()->rotation() * Vector3::right());
    return nullptr;
}

Ref<Selectable> Selectable::FindSelectableOnUp()
{
    if (m_Navigation.mode() == Navigation::Mode::Explicit)
        return m_Navigation.selectOnUp();
    if (HasFlag(m_Navigation.mode(), Navigation::Mode::Vertical))
        return FindSelectable(transform()->rotation() * Vector3::up());
    return nullptr;
}

Ref<Selectable> Selectable::FindSelectableOnDown()
{
    if (m_Navigation.mode() == Navigation::Mode::Explicit)
        return m_Navigation.selectOnDown();
    if (HasFlag(m_Navigation.mode(), Navigation::Mode::Vertical))
        return FindSelectable(transform()->rotation() * Vector3::down());
    return nullptr;
}

Vector3 Selectable::GetPointOnRectEdge(Ref<RectTransform> rect, Vector2 dir)
{
    if (rect == nullptr)
        return Vector3::zero();
    // Scales the larger component to 1 or -1, which puts the point on the border. The zero
    // direction is left out to avoid dividing by zero and yields the centre.
    if (dir != Vector2::zero())
        dir = dir / Mathf::Max(Mathf::Abs(dir.x), Mathf::Abs(dir.y));
    Rect r = rect->rect();
    // Each axis is scaled by the rect's own size. For a 200 by 100 rect centred on 0, direction
    // (3, 4) becomes (0.75, 1) and gives the point (75, 50); direction (1, 1) gives the corner
    // (100, 50).
    Vector2 point = r.center() + Vector2::Scale(r.size(), dir * 0.5f);
    return Vector3(point.x, point.y, 0);
}

// Scans all enabled controls and returns the one with the highest score, or null when none lies
// ahead; it does not wrap round to the far side.
Ref<Selectable> Selectable::FindSelectable(Vector3 dir)
{
    dir = dir.normalized();
    Ref<Transform> own = transform();
    // The edge point is computed in the rect's local space, so the world direction is first turned
    // back by the control's rotation. The result then goes to world space, where the candidates
    // are compared.
    Vector3 localDir = Quaternion::Inverse(own->rotation()) * dir;
    Vector3 pos = own->TransformPoint(GetPointOnRectEdge(As<RectTransform>(own), Vector2(localDir.x, localDir.y)));
    float maxScore = -std::numeric_limits<float>::infinity();
    Ref<Selectable> bestPick;
    Ref<SelectableList> list = s_List();
    for (int i = 0; i < list->Count(); ++i)
    {
        Ref<Selectable> sel = (*list)[i];
        if (sel.Get() == this || sel == nullptr)
            continue;
        // Controls with navigation mode None are never found by this search, just as they aren't
        // selected by a pointer press.
        if (!sel->IsInteractable() || sel->navigation().mode() == Navigation::Mode::None)
            continue;
        Ref<Transform> selTransform = sel->transform();
        Ref<RectTransform> selRect = As<RectTransform>(selTransform);
        Vector3 selCenter = Vector3::zero();
        // A candidate without a rect is measured from its transform's origin.
        if (selRect != nullptr)
            selCenter = selRect->rect().center();
        Vector3 myVector = selTransform->TransformPoint(selCenter) - pos;
        float dot = Vector3::Dot(dir, myVector);
        // Drops candidates that lie behind or exactly sideways. A candidate centred on the
        // starting point also has a dot of 0, so the division below never gets a zero distance.
        if (dot <= 0)
            continue;
        // This equals the cosine of the angle divided by the distance, so it favours near and well
        // aligned targets. Going right, a centre at (50, 0) scores 50 / 2500 = 0.02, while (100,
        // 0) and (50, 50) both score 0.01.
        float score = dot / myVector.sqrMagnitude();
        // The strict comparison lets the control enabled earlier win a tie.
        if (score > maxScore)
        {
            maxScore = score;
            bestPick = sel;
        }
    }
    return bestPick;
}

// With no neighbour or an inactive one, the selection stays where it is. The check matters most
// for explicit neighbours, which the finders return unchecked.
void Selectable::Navigate(Ref<AxisEventData> eventData, Ref<Selectable> sel)
{
    if (sel != nullptr && sel->IsActive())
        eventData->set_selectedObject(sel->gameObject());
}

Ref<Selectable> Selectable::FindSelectableInMove(EventSystems::MoveDirection dir)
{
    // The finders are virtual, so a subclass's own rules for a direction apply here as well.
    switch (dir)
    {
    case EventSystems::MoveDirection::Left: return FindSelectableOnLeft();
    case EventSystems::MoveDirection::Up: return FindSelectableOnUp();
    case EventSystems::MoveDirection::Right: return FindSelectableOnRight();
    case EventSystems::MoveDirection::Down: return FindSelectableOnDown();
    default: return nullptr;
    }
}

void Selectable::OnMove(Ref<AxisEventData> eventData)
{
    if (eventData->moveDir() != EventSystems::MoveDirection::None)
        Navigate(eventData, FindSelectableInMove(eventData->moveDir()));
}

// Only the left button counts. A control that isn't interactable still records the press, but
// shows Disabled; it just doesn't take the selection.
void Selectable::OnPointerDown(Ref<PointerEventData> eventData)
{
    if (eventData->button != PointerEventData::InputButton::Left)
        return;
    if (IsInteractable() && m_Navigation.mode() != Navigation::Mode::None)
    {
        // Selecting comes before the press flag is set. The selection events it raises are thus
        // handled first, and the evaluation at the end has the last word and shows the pressed
        // look.
        Ref<EventSystems::EventSystem> system = EventSystems::EventSystem::current();
        if (system != nullptr)
            system->SetSelectedGameObject(gameObject(), eventData);
    }
    isPointerDown = true;
    EvaluateAndTransitionToSelectionState(eventData);
}

// Filters by the same button as OnPointerDown, so releasing another button doesn't end a left
// press. Afterwards a control that was selected by the press stays highlighted, even if the
// pointer has left it.
void Selectable::OnPointerUp(Ref<PointerEventData> eventData)
{
    if (eventData->button != PointerEventData::InputButton::Left)
        return;
    isPointerDown = false;
    EvaluateAndTransitionToSelectionState(eventData);
}

void Selectable::OnPointerEnter(Ref<PointerEventData> eventData)
{
    isPointerInside = true;
    EvaluateAndTransitionToSelectionState(eventData);
}

// The press flag is kept, so a held control turns from pressed to highlighted here and
// OnPointerEnter can make it pressed again.
void Selectable::OnPointerExit(Ref<PointerEventData> eventData)
{
    isPointerInside = false;
    EvaluateAndTransitionToSelectionState(eventData);
}

void Selectable::OnSelect(Ref<BaseEventData> eventData)
{
    hasSelection = true;
    EvaluateAndTransitionToSelectionState(eventData);
}

void Selectable::OnDeselect(Ref<BaseEventData> eventData)
{
    hasSelection = false;
    EvaluateAndTransitionToSelectionState(eventData);
}

// Unlike a pointer press, this checks neither interactability nor the navigation mode, so callers
// must do so if it matters to them.
void Selectable::Select()
{
    Ref<EventSystems::EventSystem> system = EventSystems::EventSystem::current();
    if (system == nullptr || system->alreadySelecting())
        return;
    system->SetSelectedGameObject(gameObject());
}

// Saved data is matched by the field names given as strings, so renaming one cuts it off from
// values already saved. In the chain, an attribute belongs to the field registered just before it.
void ColorBlock::DescribeScriptClass(ScriptRuntime::ClassBuilder<ColorBlock>& b)
{
    constexpr uint32_t kPrivate = ScriptRuntime::kFieldPrivate;
    b.Name("DivivUvozev.UI", "ColorBlock")
        .Flags(ScriptRuntime::kClassSerializable)
        .Field("m_NormalColor", &ColorBlock::m_NormalColor, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_HighlightedColor", &ColorBlock::m_HighlightedColor, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_PressedColor", &ColorBlock::m_PressedColor, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_DisabledColor", &ColorBlock::m_DisabledColor, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_ColorMultiplier", &ColorBlock::m_ColorMultiplier, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_FadeDuration", &ColorBlock::m_FadeDuration, kPrivate)
        .Attribute<SerializeField>();
}

void SpriteState::DescribeScriptClass(ScriptRuntime::ClassBuilder<SpriteState>& b)
{
    constexpr uint32_t kPrivate = ScriptRuntime::kFieldPrivate;
    b.Name("DivivUvozev.UI", "SpriteState")
        .Flags(ScriptRuntime::kClassSerializable)
        .Field("m_HighlightedSprite", &SpriteState::m_HighlightedSprite, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_PressedSprite", &SpriteState::m_PressedSprite, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_DisabledSprite", &SpriteState::m_DisabledSprite, kPrivate)
        .Attribute<SerializeField>();
}

// The four neighbours are saved whatever the mode is, although the finders read them only in
// explicit mode.
void Navigation::DescribeScriptClass(ScriptRuntime::ClassBuilder<Navigation>& b)
{
    constexpr uint32_t kPrivate = ScriptRuntime::kFieldPrivate;
    b.Name("DivivUvozev.UI", "Navigation")
        .Flags(ScriptRuntime::kClassSerializable)
        .Field("m_Mode", &Navigation::m_Mode, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_SelectOnUp", &Navigation::m_SelectOnUp, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_SelectOnDown", &Navigation::m_SelectOnDown, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_SelectOnLeft", &Navigation::m_SelectOnLeft, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_SelectOnRight", &Navigation::m_SelectOnRight, kPrivate)
        .Attribute<SerializeField>();
}

void AnimationTriggers::DescribeScriptClass(ScriptRuntime::ClassBuilder<AnimationTriggers>& b)
{
    constexpr uint32_t kPrivate = ScriptRuntime::kFieldPrivate;
    b.Name("DivivUvozev.UI", "AnimationTriggers")
        .Flags(ScriptRuntime::kClassSerializable)
        .Field("m_NormalTrigger", &AnimationTriggers::m_NormalTrigger, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_HighlightedTrigger", &AnimationTriggers::m_HighlightedTrigger, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_PressedTrigger", &AnimationTriggers::m_PressedTrigger, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_DisabledTrigger", &AnimationTriggers::m_DisabledTrigger, kPrivate)
        .Attribute<SerializeField>();
}

// Only settings are registered as fields. The pointer and selection flags, the kept state and the
// groups' answer are left out, so they begin from their initial values and are rebuilt by events.
// The methods are registered under the names by which the runtime knows them, so those strings
// must stay as they are.
void Selectable::DescribeScriptClass(ScriptRuntime::ClassBuilder<Selectable>& b)
{
    constexpr uint32_t kPrivate = ScriptRuntime::kFieldPrivate;
    using namespace EventSystems;
    b.Name("DivivUvozev.UI", "Selectable")
        .Base<UIBehaviour>()
        .Implements<IMoveHandler>()
        .Implements<IPointerDownHandler>()
        .Implements<IPointerUpHandler>()
        .Implements<IPointerEnterHandler>()
        .Implements<IPointerExitHandler>()
        .Implements<ISelectHandler>()
        .Implements<IDeselectHandler>()
        .Attribute(AddComponentMenu::New(System::String::New("UI/Selectable"), 70))
        .Attribute<DisallowMultipleComponent>()
        .Attribute<ExecuteInEditMode>()
        // Each field is also read under its former names ("navigation", "transition" ...).
        .Field("m_Navigation", &Selectable::m_Navigation, kPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>()
        .Field("m_Transition", &Selectable::m_Transition, kPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>()
        .Field("m_Colors", &Selectable::m_Colors, kPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>()
        .Field("m_SpriteState", &Selectable::m_SpriteState, kPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>()
        .Field("m_AnimationTriggers", &Selectable::m_AnimationTriggers, kPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>()
        .Field("m_Interactable", &Selectable::m_Interactable, kPrivate)
        .Attribute<SerializeField>()
        .Field("m_TargetGraphic", &Selectable::m_TargetGraphic, kPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>()
        .Method<&Selectable::Awake>("Awake")
        .Method<&Selectable::OnEnable>("OnEnable")
        .Method<&Selectable::OnDisable>("OnDisable")
        .Method<&Selectable::OnDidApplyAnimationProperties>("OnDidApplyAnimationProperties")
        .Method<&Selectable::OnCanvasGroupChanged>("OnCanvasGroupChanged")
        .Method<&Selectable::IsInteractable>("IsInteractable")
        .Method<&Selectable::Select>("Select")
        .Method<&Selectable::OnMove>("OnMove")
        .Method<&Selectable::OnPointerDown>("OnPointerDown")
        .Method<&Selectable::OnPointerUp>("OnPointerUp")
        .Method<&Selectable::OnPointerEnter>("OnPointerEnter")
        .Method<&Selectable::OnPointerExit>("OnPointerExit")
        .Method<&Selectable::OnSelect>("OnSelect")
        .Method<&Selectable::OnDeselect>("OnDeselect");
}
} // namespace DivivUvozev::UI
