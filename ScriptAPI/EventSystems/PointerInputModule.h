#pragma once
// DivivUvozev.EventSystems.PointerInputModule: what the pointer-driven input
// modules share: one record per pointer id, touches and the mouse turned
// into records with their raycast, mouse button press states, enter/exit
// and drag handling, and clearing every pointer.
#include "ScriptAPI/EventSystems/BaseInputModule.h"
#include "ScriptAPI/EventSystems/PointerRecords.h"
#include "ScriptAPI/Input/Touch.h"

namespace DivivUvozev::EventSystems
{
class PointerInputModule : public BaseInputModule
{
public:
    static constexpr int32_t kMouseLeftId = -1;
    static constexpr int32_t kMouseRightId = -2;
    static constexpr int32_t kMouseMiddleId = -3;
    static constexpr int32_t kFakeTouchesId = -4;

    class MouseButtonEventData : public System::Object
    {
    public:
        PointerEventData::FramePressState buttonState = PointerEventData::FramePressState::NotChanged;
        Ref<PointerEventData> buttonData;
        bool PressedThisFrame() const;
        bool ReleasedThisFrame() const;
        static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MouseButtonEventData>& b);
    };

    PointerInputModule();

    // The record of pointerId exists and is over an object, as of the last processed frame.
    bool IsPointerOverGameObject(int32_t pointerId) override;
    Ref<System::String> ToString() override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PointerInputModule>& b);

protected:
    class ButtonState
    {
    public:
        PointerEventData::InputButton button = PointerEventData::InputButton::Left;
        Ref<MouseButtonEventData> eventData;
    };

    class MouseState
    {
    public:
        bool AnyPressesThisFrame() const;
        bool AnyReleasesThisFrame() const;
        // Tracks the button from its first request on.
        ButtonState& GetButtonState(PointerEventData::InputButton button);
        void SetButtonState(PointerEventData::InputButton button, PointerEventData::FramePressState stateForMouseButton,
                            Ref<PointerEventData> data);

    private:
        std::vector<ButtonState> m_TrackedButtons;
    };

    // True when a record was created.
    bool GetPointerData(int32_t id, Ref<PointerEventData>& data, bool create);
    void RemovePointerData(const Ref<PointerEventData>& data);
    Ref<PointerEventData> GetTouchPointerEventData(const Touch& input, bool& pressed, bool& released);
    Ref<PointerEventData> GetLastPointerEventData(int32_t id);
    static PointerEventData::FramePressState StateForMouseButton(int32_t buttonId);
    virtual MouseState& GetMousePointerEventData();
    virtual void ProcessMove(const Ref<PointerEventData>& pointerEvent);
    virtual void ProcessDrag(const Ref<PointerEventData>& pointerEvent);
    void ClearSelection();
    void DeselectIfSelectionChanged(const Ref<GameObject>& currentOverGo, const Ref<BaseEventData>& pointerEvent);

    // The press and release handling of one pointer, shared by the mouse and touch modules.
    // A touch enters its object before the pointer-down; the mouse after it, in its move step.
    void BeginPress(const Ref<PointerEventData>& pointerEvent, const Ref<GameObject>& currentOverGo, bool enterFirst);
    void ReleaseClickAndDrag(const Ref<PointerEventData>& pointerEvent, const Ref<GameObject>& currentOverGo);

    PointerRecords m_PointerData;

private:
    static bool ShouldStartDrag(Vector2 pressPos, Vector2 currentPos, float threshold, bool useDragThreshold);
    static void CopyFromTo(const PointerEventData& from, PointerEventData& to);

    MouseState m_MouseState;
};
} // namespace DivivUvozev::EventSystems
