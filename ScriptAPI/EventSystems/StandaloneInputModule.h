#pragma once
// DivivUvozev.EventSystems.StandaloneInputModule: mouse pointer events for
// the three buttons and the scroll wheel, and, while navigation events are
// on, update-selected, move, submit and cancel events to the selected object
// from the named input axes and buttons. Without a mouse it is supported
// only when allowed on mobile devices.
#include "ScriptAPI/EventSystems/PointerInputModule.h"

namespace DivivUvozev::EventSystems
{
class StandaloneInputModule : public PointerInputModule
{
public:
    enum class [[deprecated("Mode is no longer needed on input module as it handles both mouse and keyboard simultaneously.")]] InputMode
        : int32_t
    {
        Mouse = 0,
        Buttons = 1,
    };

    StandaloneInputModule();

    Ref<System::String> horizontalAxis() const { return m_HorizontalAxis; }
    void set_horizontalAxis(Ref<System::String> value) { m_HorizontalAxis = std::move(value); }
    Ref<System::String> verticalAxis() const { return m_VerticalAxis; }
    void set_verticalAxis(Ref<System::String> value) { m_VerticalAxis = std::move(value); }
    Ref<System::String> submitButton() const { return m_SubmitButton; }
    void set_submitButton(Ref<System::String> value) { m_SubmitButton = std::move(value); }
    Ref<System::String> cancelButton() const { return m_CancelButton; }
    void set_cancelButton(Ref<System::String> value) { m_CancelButton = std::move(value); }
    float inputActionsPerSecond() const { return m_InputActionsPerSecond; }
    void set_inputActionsPerSecond(float value) { m_InputActionsPerSecond = value; }
    bool allowActivationOnMobileDevice() const { return m_AllowActivationOnMobileDevice; }
    void set_allowActivationOnMobileDevice(bool value) { m_AllowActivationOnMobileDevice = value; }

    void UpdateModule() override;
    bool IsModuleSupported() override;
    bool ShouldActivateModule() override;
    void ActivateModule() override;
    void DeactivateModule() override { ClearSelection(); }
    void Process() override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<StandaloneInputModule>& b);

    Ref<System::String> m_HorizontalAxis;
    Ref<System::String> m_VerticalAxis;
    Ref<System::String> m_SubmitButton;
    Ref<System::String> m_CancelButton;
    float m_InputActionsPerSecond = 10;
    bool m_AllowActivationOnMobileDevice = false;

private:
    // Each answers whether a handler used the event.
    bool SendUpdateEventToSelectedObject();
    bool SendMoveEventToSelectedObject();
    bool SendSubmitEventToSelectedObject();
    void ProcessMouseEvent();
    // A fresh press of a direction, or the repeat delay has passed.
    bool AllowMoveEventProcessing(float time);
    Vector2 GetRawMoveVector();
    static bool UseMouse(bool pressed, bool released, const PointerEventData& pointerData);
    void ProcessMousePress(const MouseButtonEventData& data);

    float m_NextAction = 0;
    Vector2 m_LastMousePosition;
    Vector2 m_MousePosition;
};
} // namespace DivivUvozev::EventSystems
