/*
 * Carries the state of one pointer between frames: where it is, what it hit, and which objects it
 * pressed, drags and hovers. An input module refreshes position, delta and the current hit, then
 * the press, drag and release steps read and update the rest. The press objects are private so
 * that a change goes through set_pointerPress, which keeps the previous one.
 */
#pragma once
// DivivUvozev.EventSystems.PointerEventData: everything one pointer (a touch
// or a mouse button) does, kept by its input module for the pointer's life.
#include "ScriptAPI/Core/Components.h"
#include "ScriptAPI/EventSystems/BaseEventData.h"
#include "ScriptAPI/EventSystems/RaycastResult.h"

namespace DivivUvozev::EventSystems
{
class PointerEventData : public BaseEventData
{
public:
    enum class InputButton : int32_t
    {
        Left = 0,
        Right = 1,
        Middle = 2,
    };
    enum class FramePressState : int32_t
    {
        Pressed = 0,
        Released = 1,
        PressedAndReleased = 2,
        // Neither a press nor a release this frame; it does not tell whether the button is held.
        NotChanged = 3,
    };

    PointerEventData() = default;
    explicit PointerEventData(Ref<EventSystem> eventSystem);

    Ref<GameObject> pointerPress() const { return m_PointerPress; }
    // A real change moves the old press object into lastPress.
    void set_pointerPress(Ref<GameObject> value);
    Ref<GameObject> lastPress() const { return m_LastPress; }

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0; }
    Ref<Camera> enterEventCamera();
    Ref<Camera> pressEventCamera();
    Ref<System::String> ToString();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PointerEventData>& b);

    Ref<GameObject> pointerEnter;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    // Copy of the current hit taken when the press begins.
    RaycastResult pointerPressRaycast;
    bool eligibleForClick = false;
    int32_t pointerId = -1;
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    // Unscaled time of the latest press, not of the release.
    float clickTime = 0;
    int32_t clickCount = 0;
    Vector2 scrollDelta;
    bool useDragThreshold = true;
    bool dragging = false;
    InputButton button = InputButton::Left;

private:
    Ref<GameObject> m_PointerPress;
    Ref<GameObject> m_LastPress;
};
} // namespace DivivUvozev::EventSystems
