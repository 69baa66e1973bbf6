/*
 * Keeps an on/off value in step with its group, its graphic and its listeners. Left clicks and
 * submits pass through InternalToggle, which requires an active, interactable toggle, while
 * scripts reach Set without that check. Set stores the value, settles it with the group, starts
 * the fade and raises the event last. SetToggleGroup does the joining and leaving, for set_group
 * as well as for enabling and disabling.
 */
#include "ScriptAPI/UI/Controls/Toggle.h"
#include "ScriptAPI/Core/Attributes.h"
#include "ScriptAPI/UI/Controls/ToggleGroup.h"

namespace DivivUvozev::UI
{
namespace
{
constexpr float kToggleFadeSeconds = 0.1f;
} // namespace

Toggle::Toggle() : onValueChanged(MakeRef<ToggleEvent>()) {}

void Toggle::set_group(Ref<ToggleGroup> value)
{
    SetToggleGroup(std::move(value), true);
    PlayEffect(true);
}

void Toggle::SetToggleGroup(Ref<ToggleGroup> newGroup, bool setMemberValue)
{
    Ref<ToggleGroup> oldGroup = m_Group;
    if (m_Group != nullptr)
        m_Group->UnregisterToggle(Ref<Toggle>(this));
    if (setMemberValue)
        m_Group = newGroup;
    // OnDisable passes null but keeps m_Group, so it is IsActive being false by then that prevents
    // a new registration here.
    if (m_Group != nullptr && IsActive())
        m_Group->RegisterToggle(Ref<Toggle>(this));
    // OnEnable passes the group already held, so an on toggle that is enabled again rejoins
    // without notifying the others.
    if (newGroup != nullptr && newGroup != oldGroup && isOn() && IsActive())
        m_Group->NotifyToggleOn(Ref<Toggle>(this));
}

void Toggle::Set(bool value, bool sendCallback)
{
    if (m_IsOn == value)
        return;
    // Stored before the group is asked, because AnyTogglesOn must see the new value, both here and
    // when other members go off in response.
    m_IsOn = value;
    if (m_Group != nullptr && IsActive())
    {
        // If the last on member is set to false while switching off is not allowed, it goes back
        // to true, and listeners still get an event with true.
        if (m_IsOn || (!m_Group->AnyTogglesOn() && !m_Group->allowSwitchOff()))
        {
            m_IsOn = true;
            m_Group->NotifyToggleOn(Ref<Toggle>(this));
        }
    }
    PlayEffect(toggleTransition == ToggleTransition::None);
    // Comes last because a listener may disable or destroy this toggle.
    if (sendCallback)
        onValueChanged->Invoke(m_IsOn);
}

void Toggle::PlayEffect(bool instant)
{
    if (graphic == nullptr)
        return;
    // The final true makes the fade ignore the time scale, so it also runs while the game is
    // paused.
    graphic->CrossFadeAlpha(m_IsOn ? 1.0f : 0.0f, instant ? 0.0f : kToggleFadeSeconds, true);
}

void Toggle::InternalToggle()
{
    if (!IsActive() || !IsInteractable())
        return;
    set_isOn(!m_IsOn);
}

void Toggle::OnPointerClick(Ref<PointerEventData> eventData)
{
    if (eventData->button != PointerEventData::InputButton::Left)
        return;
    InternalToggle();
}

void Toggle::OnSubmit(Ref<BaseEventData>) { InternalToggle(); }

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    SetToggleGroup(m_Group, false);
    PlayEffect(true);
}

void Toggle::OnDisable()
{
    SetToggleGroup(nullptr, false);
    Selectable::OnDisable();
}

void Toggle::ToggleEvent::DescribeScriptClass(ScriptRuntime::ClassBuilder<ToggleEvent>& b)
{
    b.Name("DivivUvozev.UI", "Toggle/ToggleEvent")
        .Base<Events::RuvovEvent<bool>>()
        .Flags(ScriptRuntime::kClassSerializable);
}

void Toggle::DescribeScriptClass(ScriptRuntime::ClassBuilder<Toggle>& b)
{
    constexpr uint32_t kPrivate = ScriptRuntime::kFieldPrivate;
    b.Name("DivivUvozev.UI", "Toggle")
        .Base<Selectable>()
        .Implements<EventSystems::IPointerClickHandler>()
        .Implements<EventSystems::ISubmitHandler>()
        .Implements<ICanvasElement>()
        .Attribute(RequireComponent::New(TypeOf<RectTransform>()))
        .Attribute(AddComponentMenu::New(System::String::New("UI/Toggle"), 35))
        .Field("toggleTransition", &Toggle::toggleTransition)
        .Field("graphic", &Toggle::graphic)
        .Field("m_Group", &Toggle::m_Group, kPrivate)
        .Attribute<SerializeField>()
        .Field("onValueChanged", &Toggle::onValueChanged)
        // Also read under its former name "m_IsActive".
        .Field("m_IsOn", &Toggle::m_IsOn, kPrivate)
        .Attribute<SerializeField>()
        .Attribute<FormerlySerializedAsAttribute>()
        .Method<&Toggle::OnEnable>("OnEnable")
        .Method<&Toggle::OnDisable>("OnDisable")
        .Method<&Toggle::Start>("Start")
        .Method<&Toggle::Rebuild>("Rebuild")
        .Method<&Toggle::OnPointerClick>("OnPointerClick")
        .Method<&Toggle::OnSubmit>("OnSubmit");
}
} // namespace DivivUvozev::UI
