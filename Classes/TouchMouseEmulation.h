#pragma once
// GUI code sees touches as a mouse: once per input frame, after the touch
// table has advanced, the fingers down press mouse buttons 0..2 (keys
// 323..325), their mean position becomes the mouse position and delta, and
// move, drag, down and up events go into the GUI's event queue. Main thread.
#include "Runtime/Core/Math/Vector2.h"

class InputEventQueue;
class InputManager;
class TouchTable;

class TouchMouseEmulation
{
public:
    // screenHeight turns the table's bottom-left positions into the GUI's
    // top-left event positions.
    void EmulateFrame(const TouchTable& table, InputManager& input, InputEventQueue& queue, float screenHeight);

private:
    int m_PreviousCount = 0;
    bool m_PreviousDown[2] = {false, false};
    Vector2f m_LastPosition{0, 0};
};
