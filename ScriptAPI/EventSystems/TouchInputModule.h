#pragma once
// DivivUvozev.EventSystems.TouchInputModule: turns the engine's touches into
// pointer events, one record per finger for as long as it touches. Where the
// engine reports no touch support it may stand in the left mouse button for
// one touch. It sends no navigation, submit or cancel events.
#include "ScriptAPI/EventSystems/PointerInputModule.h"

namespace DivivUvozev::EventSystems
{
class TouchInputModule : public PointerInputModule
{
public:
    bool allowActivationOnStandalone() const { return m_AllowActivationOnStandalone; }
    void set_allowActivationOnStandalone(bool value) { m_AllowActivationOnStandalone = value; }

    void UpdateModule() override;
    bool IsModuleSupported() override;
    bool ShouldActivateModule() override;
    void DeactivateModule() override { ClearSelection(); }
    void Process() override;
    Ref<System::String> ToString() override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TouchInputModule>& b);

    bool m_AllowActivationOnStandalone = false;

private:
    static bool UseFakeInput();
    void FakeTouches();
    void ProcessTouchEvents();
    void ProcessTouchPress(const Ref<PointerEventData>& pointerEvent, bool pressed, bool released);

    Vector2 m_LastMousePosition;
    Vector2 m_MousePosition;
};
} // namespace DivivUvozev::EventSystems
