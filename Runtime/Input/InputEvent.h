#pragma once
// One user-interface event (mouse, key, scroll, repaint, command), built by
// the shell and dispatched by the immediate-mode GUI. Copies duplicate the
// command name; a default event is of type Ignore.
#include "Runtime/Core/Math/Vector2.h"

#include <cstdint>

struct InputEvent
{
    enum Type
    {
        kMouseDown = 0,
        kMouseUp = 1,
        kMouseMove = 2,
        kMouseDrag = 3,
        kKeyDown = 4,
        kKeyUp = 5,
        kScrollWheel = 6,
        kRepaint = 7,
        kLayout = 8,
        kDragUpdated = 9,
        kDragPerform = 10,
        kIgnore = 11,
        kUsed = 12,
        kValidateCommand = 13,
        kExecuteCommand = 14,
        kDragExited = 15,
        kContextClick = 16,
    };
    enum Modifiers
    {
        kShift = 1,
        kControl = 2,
        kAlt = 4,
        kCommand = 8,
        kNumeric = 16,
        kCapsLock = 32,
        kFunctionKey = 64,
    };

    InputEvent() = default;
    InputEvent(const InputEvent& other);
    InputEvent& operator=(const InputEvent& other);
    ~InputEvent();

    // Copies `name` (null clears it).
    void SetCommandName(const char* name);
    const char* GetCommandName() const { return commandName; }

    std::int32_t type = kIgnore;
    Vector2f mousePosition;
    Vector2f delta;
    std::int32_t button = 0;
    std::int32_t modifiers = 0;
    float pressure = 0.0f;
    std::int32_t clickCount = 0;
    char16_t character = 0;
    std::uint16_t keyCode = 0;

private:
    char* commandName = nullptr; // owned, zero-terminated
};
