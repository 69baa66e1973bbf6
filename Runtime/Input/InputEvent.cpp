/*
 * Implements copying and destruction for an event that owns its command name. Each copy gets a
 * buffer of its own, so that every destructor can delete its name without affecting another event.
 */
#include "Runtime/Input/InputEvent.h"

#include <cstring>

namespace
{
// A null name stays null; otherwise the extra byte carries the terminator along. The caller owns
// the result and must release it with delete[].
char* DuplicateName(const char* name)
{
    if (name == nullptr)
        return nullptr;
    std::size_t length = std::strlen(name);
    char* copy = new char[length + 1];
    std::memcpy(copy, name, length + 1);
    return copy;
}
} // namespace

InputEvent::InputEvent(const InputEvent& other)
    : type(other.type), mousePosition(other.mousePosition), delta(other.delta), button(other.button),
      modifiers(other.modifiers), pressure(other.pressure), clickCount(other.clickCount), character(other.character),
      keyCode(other.keyCode), commandName(DuplicateName(other.commandName))
{
}

InputEvent& InputEvent::operator=(const InputEvent& other)
{
    if (this == &other)
        return *this;
    type = other.type;
    mousePosition = other.mousePosition;
    delta = other.delta;
    button = other.button;
    modifiers = other.modifiers;
    pressure = other.pressure;
    clickCount = other.clickCount;
    character = other.character;
    keyCode = other.keyCode;
    SetCommandName(other.commandName);
    return *this;
}

InputEvent::~InputEvent() { delete[] commandName; }

void InputEvent::SetCommandName(const char* name)
{
    // Copy first: `name` may be this event's own name.
    char* copy = DuplicateName(name);
    // Because the new buffer already exists, a failed allocation leaves the old name in place.
    delete[] commandName;
    commandName = copy;
}
