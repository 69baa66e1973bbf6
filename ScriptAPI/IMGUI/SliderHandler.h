#pragma once
// The value engine shared by sliders and scrollbars: built for one call,
// it reads the current event, drags the thumb or pages through the trough,
// and draws the trough and the thumb. What outlives the call is the
// control's SliderState and the paging/repeat timing statics of GUI.
#include "Platform/ScriptRuntime/DateTime.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/Math/Rect.h"

namespace DivivUvozev
{
class Event;

// Per-control drag state, handed out by control ID.
class SliderState : public System::Object
{
public:
    float dragStartPos = 0;
    float dragStartValue = 0;
    bool isDragging = false;

    void Construct() {}
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SliderState>& b);
};

class SliderHandler
{
public:
    SliderHandler(Rect position, float currentValue, float size, float start, float end, Ref<GUIStyle> slider,
                  Ref<GUIStyle> thumb, bool horiz, int32_t id);

    float Handle();

    // Geometry and values; public for the tables that check them.
    float ThumbSize();
    // Pixels per value unit (negative when reversed); 0 when the range is
    // empty or the track has no room, so no division by zero follows.
    float ValuesPerPixel();
    float MinValue() const;
    float MaxValue() const;
    float Clamp(float value) const;
    Rect ThumbRect();
    Rect ThumbSelectionRect();

private:
    float OnMouseDown();
    float OnMouseDrag();
    float OnMouseUp();
    float OnRepaint();
    Event& CurrentEvent();
    bool IsEmptySlider() const { return start == end; }
    bool SupportsPageMovements() const;
    Ref<SliderState> State();
    float ClampedCurrentValue() const { return Clamp(currentValue); }
    float MousePosition();
    float ValueForCurrentMousePosition();
    float PageUpMovementBound();
    float PageMovementValue();
    int32_t CurrentScrollTroughSide();
    Rect HorizontalThumbRect();
    Rect VerticalThumbRect();
    void StartDraggingWithValue(float dragStartValue);

    const Rect position;
    const float currentValue;
    const float size;
    const float start;
    const float end;
    const Ref<GUIStyle> slider;
    const Ref<GUIStyle> thumb;
    const bool horiz;
    const int32_t id;
};

// DivivUvozev.SystemClock: the local date and time as the script runtime's calendar reports it.
class SystemClock : public System::Object
{
public:
    static System::DateTime now();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SystemClock>& b);
};

// DivivUvozev.Security: this player loads no assemblies at run time, so
// every load answers null and callers treat it as failed.
class Security : public System::Object
{
public:
    static Ref<System::Object> LoadAndVerifyAssembly(Ref<System::Object> assemblyData, Ref<System::String> authorizationKey);
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Security>& b);
};
} // namespace DivivUvozev
