// Natives of DivivUvozev.Event over its InputEvent record, the GUI state
// and the input event queue.
#include <utility>
#include "Runtime/IMGUI/GUIEventType.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/ScriptBindings/IMGUI/IMGUIBindings.h"
#include "Runtime/ScriptBindings/Math/InternalCallList.h"
#include "Runtime/Scripting/ScriptingExceptions.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "ScriptAPI/IMGUI/Event.h"

namespace
{
namespace S = DivivUvozev;

InputEvent& Record(S::Event* self)
{
    if (!self || !self->m_Ptr)
        RaiseNullReferenceException("GetRef");
    return *static_cast<InputEvent*>(self->m_Ptr);
}

void EventInit(S::Event* self) { self->m_Ptr = new InputEvent(); }

void EventCleanup(S::Event* self)
{
    if (self)
        delete static_cast<InputEvent*>(std::exchange(self->m_Ptr, nullptr));
}

int32_t GetRawType(S::Event* self) { return Record(self).type; }
int32_t GetType(S::Event* self) { return GetEventTypeForGUI(GetGUIState(), Record(self)); }
int32_t GetTypeForControl(S::Event* self, int32_t controlID) { return GetEventTypeForControl(GetGUIState(), Record(self), controlID); }

void GetMousePosition(S::Event* self, S::Vector2* position)
{
    const Vector2f& value = Record(self).mousePosition;
    *position = {value.x, value.y};
}

void GetMouseDelta(S::Event* self, S::Vector2* delta)
{
    const Vector2f& value = Record(self).delta;
    *delta = {value.x, value.y};
}

int32_t GetModifiers(S::Event* self) { return Record(self).modifiers; }
int32_t GetClickCount(S::Event* self) { return Record(self).clickCount; }
char16_t GetCharacter(S::Event* self) { return Record(self).character; }
Ref<System::String> GetCommandName(S::Event* self) { return ScriptingStringNew(Record(self).GetCommandName()); }
int32_t GetKeyCode(S::Event* self) { return Record(self).keyCode; }
void SetNativeEvent(void* record) { GetGUIState().SetCurrentEvent(static_cast<InputEvent*>(record)); }
void Use(S::Event* self) { Record(self).type = InputEvent::kUsed; }
bool PopEvent(S::Event* self) { return GetInputEventQueue().Pop(Record(self)); }
} // namespace

void RegisterEventBindings()
{
    const InternalCallEntry calls[] = {
        {"DivivUvozev.Event::Init", &EventInit},
        {"DivivUvozev.Event::Cleanup", &EventCleanup},
        {"DivivUvozev.Event::get_rawType", &GetRawType},
        {"DivivUvozev.Event::get_type", &GetType},
        {"DivivUvozev.Event::GetTypeForControl", &GetTypeForControl},
        {"DivivUvozev.Event::Internal_GetMousePosition", &GetMousePosition},
        {"DivivUvozev.Event::Internal_GetMouseDelta", &GetMouseDelta},
        {"DivivUvozev.Event::get_modifiers", &GetModifiers},
        {"DivivUvozev.Event::get_clickCount", &GetClickCount},
        {"DivivUvozev.Event::get_character", &GetCharacter},
        {"DivivUvozev.Event::get_commandName", &GetCommandName},
        {"DivivUvozev.Event::get_keyCode", &GetKeyCode},
        {"DivivUvozev.Event::Internal_SetNativeEvent", &SetNativeEvent},
        {"DivivUvozev.Event::Use", &Use},
        {"DivivUvozev.Event::PopEvent", &PopEvent},
    };
    RegisterInternalCalls(calls);
}
