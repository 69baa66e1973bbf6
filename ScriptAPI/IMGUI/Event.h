#pragma once
// DivivUvozev.Event: the immediate-mode GUI's view of one input event. The
// object owns a native event record from construction until it is
// finalized; every reading of an object without one raises
// System.NullReferenceException "GetRef".
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/Input/Input.h"
#include "ScriptAPI/Math/Vector2.h"

namespace DivivUvozev
{
enum class EventType : int32_t
{
    MouseDown = 0,
    MouseUp = 1,
    MouseMove = 2,
    MouseDrag = 3,
    KeyDown = 4,
    KeyUp = 5,
    ScrollWheel = 6,
    Repaint = 7,
    Layout = 8,
    DragUpdated = 9,
    DragPerform = 10,
    Ignore = 11,
    Used = 12,
    ValidateCommand = 13,
    ExecuteCommand = 14,
    DragExited = 15,
    ContextClick = 16,
};

enum class EventModifiers : int32_t
{
    None = 0,
    Shift = 1,
    Control = 2,
    Alt = 4,
    Command = 8,
    Numeric = 16,
    CapsLock = 32,
    FunctionKey = 64,
};

class Event : public System::Object
{
public:
    Event();
    ~Event() override;

    EventType rawType();
    // As the GUI state lets it through.
    EventType type();
    EventType GetTypeForControl(int32_t controlID);
    Vector2 mousePosition();
    Vector2 delta();
    EventModifiers modifiers();
    int32_t clickCount();
    char16_t character();
    // "" when the event has none.
    Ref<System::String> commandName();
    KeyCode keyCode();
    void Use();
    // Takes the oldest queued input event into this one; false when none waits.
    bool PopEvent();
    static bool PopEvent(const Ref<Event>& outEvent) { return outEvent->PopEvent(); }
    bool isKey();
    bool isMouse();
    int32_t GetHashCode();
    bool Equals(System::Object* other);
    Ref<System::String> ToString();

    // The event OnGUI code reads: the master event once the engine has handed one in.
    static Ref<Event> current() { return s_Current; }
    // current(), raising the null-reference error when there is none yet.
    static Event& CurrentOrRaise();
    // Makes a native record the GUI state's current event; the caller keeps it alive.
    static void Internal_SetNativeEvent(void* record);
    // Called by the engine before it copies each GUI event in: the master
    // event (made on first need) becomes current and its record the GUI state's.
    static void Internal_MakeMasterEventCurrent();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Event>& b);

    void* m_Ptr = nullptr;
    static inline Ref<Event> s_Current;
    static inline Ref<Event> s_MasterEvent;
};

const char* EventTypeName(EventType type);
} // namespace DivivUvozev
