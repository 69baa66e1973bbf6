/*
 * Keeps a list of member toggles and uses it to switch the others off when one comes on. A toggle
 * has to be registered before it is passed to NotifyToggleOn, which checks membership first and
 * raises for a stranger. Both that call and the bulk switch-off work by calling set_isOn(false) on
 * members in list order.
 */
#include "ScriptAPI/UI/Controls/ToggleGroup.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Attributes.h"

namespace DivivUvozev::UI
{
ToggleGroup::ToggleGroup() : m_Toggles(MakeRef<ToggleList>()) {}

void ToggleGroup::ValidateToggleIsInGroup(const Ref<Toggle>& toggle)
{
    if (toggle != nullptr && m_Toggles->Contains(toggle))
        return;
    // A null toggle also ends up here, so Get() is tested before ToString() and the message then
    // carries an empty name.
    std::string toggleText = toggle.Get() ? toggle->ToString()->ToUTF8() : std::string();
    ScriptRuntime::Raise<System::ArgumentException>("Toggle " + toggleText + " is not part of ToggleGroup " +
                                                    ToString()->ToUTF8());
}

void ToggleGroup::NotifyToggleOn(Ref<Toggle> toggle)
{
    ValidateToggleIsInGroup(toggle);
    for (int i = 0; i < m_Toggles->Count(); ++i)
    {
        Ref<Toggle> other = (*m_Toggles)[i];
        if (other == toggle)
            continue;
        other->set_isOn(false);
    }
}

void ToggleGroup::UnregisterToggle(Ref<Toggle> toggle)
{
    m_Toggles->Remove(toggle);
}

void ToggleGroup::RegisterToggle(Ref<Toggle> toggle)
{
    // Registering twice keeps a single entry, so one Remove is enough to take the toggle out.
    if (!m_Toggles->Contains(toggle))
        m_Toggles->Add(std::move(toggle));
}

bool ToggleGroup::AnyTogglesOn()
{
    for (int i = 0; i < m_Toggles->Count(); ++i)
        if ((*m_Toggles)[i]->isOn())
            return true;
    return false;
}

void ToggleGroup::SetAllTogglesOff()
{
    // Switching off is allowed for the length of the loop, so that the rule keeping one member on
    // does not hold back the last; the earlier setting is then put back.
    bool oldAllowSwitchOff = m_AllowSwitchOff;
    m_AllowSwitchOff = true;
    for (int i = 0; i < m_Toggles->Count(); ++i)
        (*m_Toggles)[i]->set_isOn(false);
    m_AllowSwitchOff = oldAllowSwitchOff;
}

void ToggleGroup::DescribeScriptClass(ScriptRuntime::ClassBuilder<ToggleGroup>& b)
{
    b.Name("DivivUvozev.UI", "ToggleGroup")
        .Base<EventSystems::UIBehaviour>()
        .Attribute(AddComponentMenu::New(System::String::New("UI/Toggle Group"), 36))
        .Field("m_AllowSwitchOff", &ToggleGroup::m_AllowSwitchOff, ScriptRuntime::kFieldPrivate)
        .Attribute<SerializeField>();
}
} // namespace DivivUvozev::UI
