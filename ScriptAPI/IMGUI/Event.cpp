#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/IMGUIInternalCalls.h"

namespace DivivUvozev
{
namespace
{
InternalCall<void(Event*)> s_Init{"DivivUvozev.Event::Init()"};
InternalCall<void(Event*)> s_Cleanup{"DivivUvozev.Event::Cleanup()"};
InternalCall<int32_t(Event*)> s_GetRawType{"DivivUvozev.Event::get_rawType()"};
InternalCall<int32_t(Event*)> s_GetType{"DivivUvozev.Event::get_type()"};
InternalCall<int32_t(Event*, int32_t)> s_GetTypeForControl{"DivivUvozev.Event::GetTypeForControl(System.Int32)"};
InternalCall<void(Event*, Vector2*)> s_GetMousePosition{"DivivUvozev.Event::Internal_GetMousePosition(DivivUvozev.Vector2&)"};
InternalCall<void(Event*, Vector2*)> s_GetMouseDelta{"DivivUvozev.Event::Internal_GetMouseDelta(DivivUvozev.Vector2&)"};
InternalCall<int32_t(Event*)> s_GetModifiers{"DivivUvozev.Event::get_modifiers()"};
InternalCall<int32_t(Event*)> s_GetClickCount{"DivivUvozev.Event::get_clickCount()"};
InternalCall<char16_t(Event*)> s_GetCharacter{"DivivUvozev.Event::get_character()"};
InternalCall<Ref<System::String>(Event*)> s_GetCommandName{"DivivUvozev.Event::get_commandName()"};
InternalCall<int32_t(Event*)> s_GetKeyCode{"DivivUvozev.Event::get_keyCode()"};
InternalCall<void(void*)> s_SetNativeEvent{"DivivUvozev.Event::Internal_SetNativeEvent(System.IntPtr)"};
InternalCall<void(Event*)> s_Use{"DivivUvozev.Event::Use()"};
InternalCall<bool(Event*)> s_PopEvent{"DivivUvozev.Event::PopEvent(DivivUvozev.Event)"};

InternalCallSlot* const kEventSlots[] = {&s_Init, &s_Cleanup, &s_GetRawType, &s_GetType, &s_GetTypeForControl,
                                         &s_GetMousePosition, &s_GetMouseDelta, &s_GetModifiers, &s_GetClickCount,
                                         &s_GetCharacter, &s_GetCommandName, &s_GetKeyCode, &s_SetNativeEvent, &s_Use,
                                         &s_PopEvent};
} // namespace

InternalCallList EventInternalCalls() { return kEventSlots; }

Event::Event() { s_Init(this); }
Event::~Event() { s_Cleanup(this); }

EventType Event::rawType() { return static_cast<EventType>(s_GetRawType(this)); }
EventType Event::type() { return static_cast<EventType>(s_GetType(this)); }
EventType Event::GetTypeForControl(int32_t controlID) { return static_cast<EventType>(s_GetTypeForControl(this, controlID)); }

Vector2 Event::mousePosition()
{
    Vector2 position;
    s_GetMousePosition(this, &position);
    return position;
}

Vector2 Event::delta()
{
    Vector2 value;
    s_GetMouseDelta(this, &value);
    return value;
}

EventModifiers Event::modifiers() { return static_cast<EventModifiers>(s_GetModifiers(this)); }
int32_t Event::clickCount() { return s_GetClickCount(this); }
char16_t Event::character() { return s_GetCharacter(this); }
Ref<System::String> Event::commandName() { return s_GetCommandName(this); }
KeyCode Event::keyCode() { return static_cast<KeyCode>(s_GetKeyCode(this)); }
void Event::Use() { s_Use(this); }
bool Event::PopEvent() { return s_PopEvent(this); }
void Event::Internal_SetNativeEvent(void* record) { s_SetNativeEvent(record); }

void Event::DescribeScriptClass(ScriptRuntime::ClassBuilder<Event>& b)
{
    b.Name("DivivUvozev", "Event")
        .Method<&Event::Internal_MakeMasterEventCurrent>("Internal_MakeMasterEventCurrent")
        .Method<&Event::Use>("Use")
        .Method<static_cast<bool (Event::*)()>(&Event::PopEvent)>("PopEvent");
}
} // namespace DivivUvozev
