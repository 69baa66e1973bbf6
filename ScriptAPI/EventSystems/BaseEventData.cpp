/*
 * Connects event records to their event system and registers both record types with the script
 * runtime. A record stores only the system and a used mark: selection and current module are read
 * from the system on each call, so two records of one system give the same answers. Setting the
 * selection passes the record itself back to the system as the event data.
 */
#include "ScriptAPI/EventSystems/BaseEventData.h"
#include "ScriptAPI/EventSystems/EventSystem.h"

namespace DivivUvozev::EventSystems
{
BaseEventData::BaseEventData() = default;
BaseEventData::BaseEventData(Ref<EventSystem> eventSystem) : m_EventSystem(std::move(eventSystem)) {}
BaseEventData::~BaseEventData() = default;
AxisEventData::AxisEventData(Ref<EventSystem> eventSystem) : BaseEventData(std::move(eventSystem)) {}

Ref<BaseInputModule> BaseEventData::currentInputModule()
{
    // Needs a system: a record from the default constructor starts without one.
    return m_EventSystem->currentInputModule();
}

Ref<GameObject> BaseEventData::selectedObject()
{
    return m_EventSystem->currentSelectedGameObject();
}

void BaseEventData::set_selectedObject(Ref<GameObject> value)
{
    // Called from inside a select or deselect handler of the same system, this changes nothing:
    // the system's selection guard logs an error and returns.
    m_EventSystem->SetSelectedGameObject(std::move(value), Ref<BaseEventData>(this));
}

void BaseEventData::DescribeScriptClass(ScriptRuntime::ClassBuilder<BaseEventData>& b)
{
    b.Name("DivivUvozev.EventSystems", "BaseEventData")
        .Field("m_EventSystem", &BaseEventData::m_EventSystem, ScriptRuntime::kFieldPrivate)
        .Field("m_Used", &BaseEventData::m_Used, ScriptRuntime::kFieldPrivate)
        .Method<&BaseEventData::Reset>("Reset")
        .Method<&BaseEventData::Use>("Use")
        .Method<&BaseEventData::used>("get_used")
        .Method<&BaseEventData::selectedObject>("get_selectedObject")
        .Method<&BaseEventData::set_selectedObject>("set_selectedObject");
}

void AxisEventData::DescribeScriptClass(ScriptRuntime::ClassBuilder<AxisEventData>& b)
{
    b.Name("DivivUvozev.EventSystems", "AxisEventData")
        .Base<BaseEventData>()
        .Field("m_MoveVector", &AxisEventData::m_MoveVector, ScriptRuntime::kFieldPrivate)
        .Field("m_MoveDir", &AxisEventData::m_MoveDir, ScriptRuntime::kFieldPrivate);
}
} // namespace DivivUvozev::EventSystems
