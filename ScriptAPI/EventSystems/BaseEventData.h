#pragma once
// The records that travel with selection, button and move events. Each
// belongs to one event system; a handler may mark the record used.
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Math/Vector2.h"

namespace DivivUvozev::EventSystems
{
class EventSystem;
class BaseInputModule;

class BaseEventData : public System::Object
{
public:
    BaseEventData();
    explicit BaseEventData(Ref<EventSystem> eventSystem);
    ~BaseEventData() override;

    void Reset() { m_Used = false; }
    void Use() { m_Used = true; }
    bool used() const { return m_Used; }
    Ref<BaseInputModule> currentInputModule();
    Ref<GameObject> selectedObject();
    // Selects through the system, so the select and deselect events carry this record.
    void set_selectedObject(Ref<GameObject> value);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<BaseEventData>& b);

private:
    Ref<EventSystem> m_EventSystem;
    bool m_Used = false;
};

enum class MoveDirection : int32_t
{
    Left = 0,
    Up = 1,
    Right = 2,
    Down = 3,
    None = 4,
};

class AxisEventData : public BaseEventData
{
public:
    AxisEventData() = default;
    explicit AxisEventData(Ref<EventSystem> eventSystem);

    Vector2 moveVector() const { return m_MoveVector; }
    void set_moveVector(Vector2 value) { m_MoveVector = value; }
    MoveDirection moveDir() const { return m_MoveDir; }
    void set_moveDir(MoveDirection value) { m_MoveDir = value; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<AxisEventData>& b);

private:
    Vector2 m_MoveVector;
    MoveDirection m_MoveDir = MoveDirection::None;
};
} // namespace DivivUvozev::EventSystems
