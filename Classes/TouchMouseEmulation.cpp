/*
 * Turns one frame's touches into mouse state and GUI events. The touches are first reduced to
 * counts and a mean position; button keys, mouse position and delta then go to the input manager,
 * and the events read position and delta back from it. Values kept from the previous call tell a
 * press from a drag or a release, so each call depends on the one before.
 */
#include "Classes/TouchMouseEmulation.h"

#include "Platform/Application/TouchTable.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Input/InputManager.h"

#include <algorithm>
#include <limits>

namespace
{
bool IsEnd(int32_t phase) { return phase == 3 || phase == 4; }

struct FrameTouches
{
    int active = 0;     // current touches not ended or canceled
    int maxTaps = 0;    // the largest tap count among those
    int current = 0;    // every current touch
    Vector2f mean{0, 0};
};

// Ended touches still weigh in the mean, so a lone finger's release is reported where it lifted,
// but they add nothing to the active or tap counts. Touches at x 100 and 200, the second ended,
// give mean x 150 and one active touch.
FrameTouches Summarize(const TouchTable& table)
{
    FrameTouches frame;
    frame.current = table.GetActiveTouchCount();
    TouchRecord touch;
    for (int i = 0; i < frame.current; ++i)
    {
        table.GetActiveTouch(i, touch);
        frame.mean.x += touch.positionX;
        frame.mean.y += touch.positionY;
        if (IsEnd(touch.phase))
            continue;
        ++frame.active;
        frame.maxTaps = std::max(frame.maxTaps, static_cast<int>(touch.tapCount));
    }
    if (frame.current > 0)
    {
        frame.mean.x /= static_cast<float>(frame.current);
        frame.mean.y /= static_cast<float>(frame.current);
    }
    return frame;
}

InputEvent MouseEvent(int32_t type, int32_t button, const InputManager& input, float screenHeight, int maxTaps)
{
    InputEvent event;
    event.type = type;
    event.button = button;
    event.mousePosition = Vector2f{input.GetMousePosition().x, screenHeight - input.GetMousePosition().y};
    event.delta = Vector2f{input.GetMouseDelta().x, input.GetMouseDelta().y};
    event.pressure = 1.0f;
    // maxTaps is 0 once the last finger has ended, yet the event still reports one click.
    event.clickCount = std::max(1, maxTaps);
    return event;
}
} // namespace

void TouchMouseEmulation::EmulateFrame(const TouchTable& table, InputManager& input, InputEventQueue& queue,
                                       float screenHeight)
{
    const FrameTouches frame = Summarize(table);
    bool down[3];
    for (int i = 0; i < 3; ++i)
    {
        down[i] = i < frame.active;
        // Buttons held last frame are visited too, so that they get released: going from two
        // fingers to one sets the first key to 1, the second to 0 and leaves the third alone.
        if (input.GetTouchesSimulateMouse() && (i < frame.active || i < m_PreviousCount))
            input.SetKeyState(kFirstMouseButtonKeyCode + i, down[i] ? 1 : 0);
    }
    m_PreviousCount = frame.active;

    if (frame.current > 0)
    {
        input.SetMousePosition(frame.mean);
        input.SetMouseDelta(Vector4f{frame.mean.x - m_LastPosition.x, frame.mean.y - m_LastPosition.y, 0, 0});
        m_LastPosition = frame.mean;
    }

    const Vector4f& delta = input.GetMouseDelta();
    if (delta.x * delta.x + delta.y * delta.y + delta.z * delta.z + delta.w * delta.w > 1e-6f)
    {
        int32_t type = InputEvent::kMouseMove;
        int32_t button = 0;
        // m_PreviousDown still describes the last frame here, so the frame of a press sends a move
        // and later ones send drags. A held second button overrides the first.
        if (down[0] && m_PreviousDown[0])
            type = InputEvent::kMouseDrag;
        if (down[1] && m_PreviousDown[1])
        {
            type = InputEvent::kMouseDrag;
            button = 1;
        }
        queue.Push(MouseEvent(type, button, input, screenHeight, frame.maxTaps));
    }

    for (int i = 0; i < 2; ++i)
    {
        if (down[i] == m_PreviousDown[i])
            continue;
        queue.Push(MouseEvent(down[i] ? InputEvent::kMouseDown : InputEvent::kMouseUp, i, input, screenHeight,
                              frame.maxTaps));
        if (!down[i])
        {
            // The mouse leaves the screen after a release, so nothing stays hovered.
            InputEvent away;
            away.type = InputEvent::kMouseUp;
            const float far = std::numeric_limits<float>::max();
            away.mousePosition = Vector2f{far, far};
            queue.Push(away);
        }
        m_PreviousDown[i] = down[i];
    }
}
