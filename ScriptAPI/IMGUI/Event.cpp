/*
 * Reads and changes input events through the engine's internal calls, and adds the parts computed
 * here: key and mouse tests, equality, hashing and text. An Event gets its native record in the
 * constructor and gives it up in the destructor, and the accessors in between pass the object
 * itself to the engine. Two static references are shared: the master event, made once, and the
 * current event that GUI code reads. Internal_MakeMasterEventCurrent has to run before
 * CurrentOrRaise can succeed, unless s_Current was set in another way.
 */
#include "ScriptAPI/IMGUI/Event.h"
#include <typeinfo>
#include <string>
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/IMGUI/IMGUIInternalCalls.h"

namespace DivivUvozev
{
namespace
{
// Each slot pairs a C++ signature with the full script name of an engine function, and the two
// have to agree. Enums cross as int32_t and are cast in the accessors, while vectors come back
// through a pointer.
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

// A slot declared above also has to be entered here, since this table is what EventInternalCalls
// hands out.
InternalCallSlot* const kEventSlots[] = {&s_Init, &s_Cleanup, &s_GetRawType, &s_GetType, &s_GetTypeForControl,
                                         &s_GetMousePosition, &s_GetMouseDelta, &s_GetModifiers, &s_GetClickCount,
                                         &s_GetCharacter, &s_GetCommandName, &s_GetKeyCode, &s_SetNativeEvent, &s_Use,
                                         &s_PopEvent};
} // namespace

InternalCallList EventInternalCalls() { return kEventSlots; }

// Init receives the object, not a record, so it can attach the native record to it. The cleanup
// call is bound here too, so that a destructor running at process exit does not have to be the
// first to bind it.
Event::Event()
{
    s_Init(this);
    // The master event lives to the end of the process.
    s_Cleanup.Bind();
}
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

// Returns a reference into the object held by s_Current, without taking a share in it. It stays
// valid as long as that event is alive.
Event& Event::CurrentOrRaise()
{
    if (!s_Current)
        ScriptRuntime::Raise<System::NullReferenceException>("Object reference not set to an instance of an object");
    return *s_Current;
}

void Event::Internal_MakeMasterEventCurrent()
{
    // Made once and then reused, so references to the master event that scripts have kept stay the
    // same object.
    if (!s_MasterEvent)
        s_MasterEvent = MakeRef<Event>();
    s_Current = s_MasterEvent;
    // The script-side current event and the GUI state's record are switched together. Changing one
    // alone would let the two sides read different events.
    Internal_SetNativeEvent(s_MasterEvent->m_Ptr);
}

namespace
{
// Relies on the four mouse types being the consecutive values 0 to 3. ScrollWheel, which is 6,
// does not count as a mouse type.
bool IsMouseType(EventType type) { return type >= EventType::MouseDown && type <= EventType::MouseDrag; }

// Indexed by the value of EventType, so the order has to follow the enum from 0 to 16 without
// gaps.
const char* const kEventTypeNames[] = {"MouseDown", "MouseUp", "MouseMove", "MouseDrag", "KeyDown", "KeyUp",
                                       "ScrollWheel", "Repaint", "Layout", "DragUpdated", "DragPerform", "Ignore",
                                       "Used", "ValidateCommand", "ExecuteCommand", "DragExited", "ContextClick"};

// Flag names joined by ", " as enums with flags print; "None" for 0, the number for unnamed bits.
std::string ModifiersText(EventModifiers modifiers)
{
    // The name at index i belongs to bit i, so the order follows the flag values 1, 2, 4 up to 64.
    static const char* const names[] = {"Shift", "Control", "Alt", "Command", "Numeric", "CapsLock", "FunctionKey"};
    const uint32_t bits = static_cast<uint32_t>(modifiers);
    if (bits == 0)
        return "None";
    // A bit above the seven named ones turns the whole value into a number: 129 prints as "129",
    // not as "Shift" plus a rest.
    if (bits >> 7)
        return std::to_string(static_cast<int32_t>(bits));
    std::string text;
    // Walks from the lowest bit up, so 5 gives "Shift, Alt". The separator is added only once
    // there is text before it.
    for (int i = 0; i < 7; ++i)
        if (bits & (1u << i))
            text += (text.empty() ? "" : ", ") + std::string(names[i]);
    return text;
}

std::string KeyCodeText(KeyCode keyCode) { return std::to_string(static_cast<int32_t>(keyCode)); }
} // namespace

const char* EventTypeName(EventType type)
{
    // The unsigned conversion turns a negative value into a very large one, so a single comparison
    // covers both ends. Unknown types give an empty name.
    const auto index = static_cast<uint32_t>(type);
    return index < std::size(kEventTypeNames) ? kEventTypeNames[index] : "";
}

bool Event::isKey()
{
    const EventType t = type();
    return t == EventType::KeyDown || t == EventType::KeyUp;
}

bool Event::isMouse() { return IsMouseType(type()); }

int32_t Event::GetHashCode()
{
    // Types that are neither key nor mouse keep the 1, so their hash depends on the modifiers
    // alone. The arithmetic is unsigned so that it wraps on overflow.
    uint32_t h = 1;
    if (isKey())
        h = static_cast<uint16_t>(keyCode());
    if (isMouse())
        h = static_cast<uint32_t>(mousePosition().GetHashCode());
    // Key code 97 with Control gives 97 * 37 = 3589, and setting bit 2 makes it 3591.
    return static_cast<int32_t>((h * 37u) | static_cast<uint32_t>(modifiers()));
}

bool Event::Equals(System::Object* other)
{
    if (!other)
        return false;
    if (other == this)
        return true;
    auto* event = dynamic_cast<Event*>(other);
    // The dynamic type has to match exactly, so an event never equals an instance of a derived
    // class.
    if (!event || typeid(*event) != typeid(*this))
        return false;
    if (type() != event->type() || modifiers() != event->modifiers())
        return false;
    // For keys the key code decides; the character is not compared.
    if (isKey())
        return keyCode() == event->keyCode();
    if (isMouse())
        return mousePosition() == event->mousePosition();
    // Other types have no compared content, so two separate Repaint events are unequal even with
    // the same modifiers. Such an event equals itself through the identity test above.
    return false;
}

Ref<System::String> Event::ToString()
{
    const EventType t = type();
    const std::string typeName = EventTypeName(t);
    if (isKey())
    {
        // A key without a character keeps the format's literal backslash-zero.
        const std::string characterText = character() == 0 ? std::string("\\0") : std::to_string(int(character()));
        // The character is printed as its number: key code 97 with the character 'a' and no
        // modifiers gives "Character:97   Modifiers:None   KeyCode:97" after the type.
        return System::String::New("Event:" + typeName + "   Character:" + characterText + "   Modifiers:" +
                                   ModifiersText(modifiers()) + "   KeyCode:" + KeyCodeText(keyCode()));
    }
    if (IsMouseType(t))
        return System::String::New("Event: " + typeName + "   Position: " + mousePosition().ToString()->ToUTF8() +
                                   " Modifiers: " + ModifiersText(modifiers()));
    if (t == EventType::ExecuteCommand || t == EventType::ValidateCommand)
        return System::String::New("Event: " + typeName + "  \"" + commandName()->ToUTF8() + "\"");
    return System::String::New(typeName);
}

void Event::DescribeScriptClass(ScriptRuntime::ClassBuilder<Event>& b)
{
    // PopEvent has a member and a static overload, and the cast selects the member one for
    // registration.
    b.Name("DivivUvozev", "Event")
        .Method<&Event::Internal_MakeMasterEventCurrent>("Internal_MakeMasterEventCurrent")
        .Method<&Event::Use>("Use")
        .Method<static_cast<bool (Event::*)()>(&Event::PopEvent)>("PopEvent")
        .Method<&Event::current>("get_current")
        .StaticField("s_Current", &Event::s_Current, ScriptRuntime::kFieldPrivate)
        .StaticField("s_MasterEvent", &Event::s_MasterEvent, ScriptRuntime::kFieldPrivate);
}
} // namespace DivivUvozev
