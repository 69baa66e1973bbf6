/*
 * Applies one GUI event to a slider or scrollbar and returns the value it should now have. Handle
 * sends the event to the press, drag, release or repaint method, and these share the thumb
 * geometry, which rests on the scale from ValuesPerPixel. The handler holds just its arguments;
 * what must outlast an event lives in the SliderState found by control ID, in the hot control, and
 * in GUI::scrollTroughSide and GUI::nextScrollStepTime. A press either starts a drag or starts
 * paging, and paging goes on from repaint events while the mouse is held.
 */
#include "ScriptAPI/IMGUI/SliderHandler.h"

#include <algorithm>
#include <cmath>
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"

namespace DivivUvozev
{
namespace
{
// In pixels: a thinner thumb can still be grabbed over this extent.
constexpr float kMinimumSelectionExtent = 12;
// The wait after the press is longer than the one between later steps, so a short click moves a
// single page.
constexpr double kFirstRepeatSeconds = 0.25;
constexpr double kNextRepeatSeconds = 0.03;
} // namespace

void SliderState::DescribeScriptClass(ScriptRuntime::ClassBuilder<SliderState>& b)
{
    b.Name("DivivUvozev", "SliderState")
        .Constructor<&SliderState::Construct>()
        .Field("dragStartPos", &SliderState::dragStartPos)
        .Field("dragStartValue", &SliderState::dragStartValue)
        .Field("isDragging", &SliderState::isDragging);
}

SliderHandler::SliderHandler(Rect position, float currentValue, float size, float start, float end, Ref<GUIStyle> slider,
                             Ref<GUIStyle> thumb, bool horiz, int32_t id)
    // A NaN value would stick to the control: it starts from the lower end instead.
    : position(position), currentValue(std::isnan(currentValue) ? std::min(start, end) : currentValue), size(size), start(start), end(end), slider(std::move(slider)),
      thumb(std::move(thumb)), horiz(horiz), id(id)
{
}

float SliderHandler::Handle()
{
    // Without both styles there is nothing to measure or draw, so the value passes through.
    if (slider.IsNull() || thumb.IsNull())
        return currentValue;
    switch (CurrentEvent().GetTypeForControl(id))
    {
    case EventType::MouseDown:
        return OnMouseDown();
    case EventType::MouseDrag:
        return OnMouseDrag();
    case EventType::MouseUp:
        return OnMouseUp();
    case EventType::Repaint:
        return OnRepaint();
    default:
        return currentValue;
    }
}

float SliderHandler::OnMouseDown()
{
    Event& event = CurrentEvent();
    if (!position.Contains(event.mousePosition()) || IsEmptySlider())
        return currentValue;
    // 0 marks a press that is not paging. A side left over from earlier paging would make
    // OnRepaint end this press as soon as the pointer is over the thumb.
    GUI::scrollTroughSide = 0;
    GUIUtility::set_hotControl(id);
    event.Use();
    if (ThumbSelectionRect().Contains(event.mousePosition()))
    {
        // Grabbing the thumb does not move it, so the value is returned as it came and changed is
        // not set.
        StartDraggingWithValue(ClampedCurrentValue());
        return currentValue;
    }
    GUI::set_changed(true);
    if (SupportsPageMovements())
    {
        // The state outlives the press; a flag left set would let mouse drags move the thumb while
        // paging.
        State()->isDragging = false;
        GUI::nextScrollStepTime = SystemClock::now().AddSeconds(kFirstRepeatSeconds);
        GUI::scrollTroughSide = CurrentScrollTroughSide();
        return PageMovementValue();
    }
    const float value = ValueForCurrentMousePosition();
    // The drag starts from the unclamped value, and only the result is clamped. If the press works
    // out to -5 on a range from 0, the result is 0 until the pointer has made up those 5 units.
    StartDraggingWithValue(value);
    return Clamp(value);
}

float SliderHandler::OnMouseDrag()
{
    if (GUIUtility::hotControl() != id)
        return currentValue;
    Ref<SliderState> state = State();
    // Paging presses hold the control too, but do not follow the pointer.
    if (!state->isDragging)
        return currentValue;
    GUI::set_changed(true);
    CurrentEvent().Use();
    const float pixels = ValuesPerPixel();
    // 0 means there is no usable scale, and the division below must not run.
    if (pixels == 0)
        return ClampedCurrentValue();
    // Measured from the press and not from the previous event, so errors do not add up, and a
    // pointer that overshot the end finds the thumb again on its way back. From 30, at 2 pixels a
    // unit, 40 pixels give 50.
    return Clamp(state->dragStartValue + (MousePosition() - state->dragStartPos) / pixels);
}

float SliderHandler::OnMouseUp()
{
    if (GUIUtility::hotControl() == id)
    {
        CurrentEvent().Use();
        GUIUtility::set_hotControl(0);
    }
    return currentValue;
}

float SliderHandler::OnRepaint()
{
    slider->Draw(position, GUIContent::none(), id);
    thumb->Draw(ThumbRect(), GUIContent::none(), id);
    // Everything after this only concerns the slider being held, to keep its paging going.
    if (GUIUtility::hotControl() != id)
        return currentValue;
    Event& event = CurrentEvent();
    if (!position.Contains(event.mousePosition()) || IsEmptySlider())
        return currentValue;
    if (ThumbRect().Contains(event.mousePosition()))
    {
        // Paging has brought the thumb under the pointer: the press ends.
        if (GUI::scrollTroughSide != 0)
            GUIUtility::set_hotControl(0);
        return currentValue;
    }
    // Placed before the time check, so a press still waiting for its next step asks for a repaint
    // as well.
    GUI::InternalRepaintEditorWindow();
    const System::DateTime now = SystemClock::now();
    if (now.Ticks() < GUI::nextScrollStepTime.Ticks())
        return currentValue;
    // Paging does not turn round when the pointer crosses to the other side of the thumb. The step
    // time is left alone, so coming back to the first side resumes at once.
    if (CurrentScrollTroughSide() != GUI::scrollTroughSide)
        return currentValue;
    GUI::nextScrollStepTime = now.AddSeconds(kNextRepeatSeconds);
    if (SupportsPageMovements())
    {
        State()->isDragging = false;
        GUI::set_changed(true);
        return PageMovementValue();
    }
    return ClampedCurrentValue();
}

Event& SliderHandler::CurrentEvent() { return Event::CurrentOrRaise(); }

// A size of 0 means there is no page to move by, so a press in the trough jumps to the pointer
// instead.
bool SliderHandler::SupportsPageMovements() const { return size != 0 && GUI::usePageScrollbars(); }

Ref<SliderState> SliderHandler::State()
{
    System::Type* const type = System::TypeObjectOf(ScriptRuntime::ClassOf<SliderState>());
    // The cast relies on the type requested just above; the ID ties the object to this control
    // from one event to the next.
    return Ref<SliderState>(static_cast<SliderState*>(GUIUtility::GetStateObject(type, id).Get()));
}

float SliderHandler::ThumbSize()
{
    // A thumb style without a fixed size is as long as its padding: 6 on the left and 6 on the
    // right give 12.
    if (horiz)
        return thumb->fixedWidth() != 0 ? thumb->fixedWidth() : float(thumb->padding()->horizontal());
    return thumb->fixedHeight() != 0 ? thumb->fixedHeight() : float(thumb->padding()->vertical());
}

float SliderHandler::ValuesPerPixel()
{
    const Ref<RectOffset> pad = slider->padding();
    // The result is pixels per unit of value. A width of 220, with 10 of padding and a thumb of
    // 10, leaves 200 for a range of 0 to 100: 2 pixels a unit. When start is above end it is
    // negative.
    const float track = horiz ? position.width() - float(pad->horizontal()) - ThumbSize()
                              : position.height() - float(pad->vertical()) - ThumbSize();
    const float pixels = track / (end - start);
    // Equal ends divide by zero; the 0 returned instead is what callers test before they divide by
    // it.
    return std::isfinite(pixels) ? pixels : 0;
}

// start may be the larger end, so the bounds are sorted here.
float SliderHandler::MinValue() const { return std::min(start, end); }

// A thumb larger than the range would put the upper bound below the lower:
// the value then stays at the lower end.
float SliderHandler::MaxValue() const { return std::max(std::max(start, end) - size, MinValue()); }

float SliderHandler::Clamp(float value) const
{
    // A NaN value (or bound) would stick: it takes the lower bound instead.
    if (std::isnan(value))
        return std::isnan(MinValue()) ? 0 : MinValue();
    if (value < MinValue())
        return MinValue();
    // The thumb's size counts towards the range: from 0 to 100 with size 20 the highest value is
    // 80, and 90 becomes 80.
    if (value > MaxValue())
        return MaxValue();
    return value;
}

float SliderHandler::MousePosition()
{
    const Vector2 mouse = CurrentEvent().mousePosition();
    // Relative to the slider's corner, padding included.
    return horiz ? mouse.x - position.x() : mouse.y - position.y();
}

float SliderHandler::ValueForCurrentMousePosition()
{
    const float pixels = ValuesPerPixel();
    if (pixels == 0)
        return ClampedCurrentValue();
    const Rect thumbRect = ThumbRect();
    const float extent = horiz ? thumbRect.width() : thumbRect.height();
    // With start 0, size 0, 2 pixels a unit and a thumb 10 wide, a pointer 105 in gives (105 - 5)
    // / 2 = 50. Without left padding that thumb spans 100 to 110, centred on the pointer.
    return start + (MousePosition() - extent * 0.5f) / pixels - size * 0.5f;
}

float SliderHandler::PageUpMovementBound()
{
    const Rect thumbRect = ThumbRect();
    // The thumb's far edge, made relative to the slider so that it compares with MousePosition.
    return horiz ? thumbRect.xMax() - position.x() : thumbRect.yMax() - position.y();
}

float SliderHandler::PageMovementValue()
{
    // Nine tenths of a page, so a little of the old page stays in view. With size 20 a press
    // beyond the thumb takes 30 to 48, one before it to 12; when start is above end the sign turns
    // and the two swap.
    const float step = size * (start <= end ? 1.0f : -1.0f) * 0.9f;
    return MousePosition() > PageUpMovementBound() ? Clamp(currentValue + step) : Clamp(currentValue - step);
}

int32_t SliderHandler::CurrentScrollTroughSide()
{
    const Vector2 mouse = CurrentEvent().mousePosition();
    const Rect thumbRect = ThumbRect();
    // Never 0, which is kept for presses that do not page.
    return (horiz ? thumbRect.x() >= mouse.x : thumbRect.y() >= mouse.y) ? -1 : 1;
}

Rect SliderHandler::HorizontalThumbRect()
{
    const Ref<RectOffset> pad = slider->padding();
    const float pixels = ValuesPerPixel();
    const float value = ClampedCurrentValue();
    const float thumbSize = ThumbSize();
    const float y = position.y() + float(pad->top());
    const float height = position.height() - float(pad->top() + pad->bottom());
    // With 2 pixels a unit, value 30, size 20, left padding 5 and a thumb of 10, the thumb starts
    // 65 in and is 50 wide. On a range from 100 down to 0 the scale is -2 and value + size lies
    // nearer the start: (50 - 100) * -2 + 5 = 105, again 50 wide.
    if (start < end)
        return Rect((value - start) * pixels + position.x() + float(pad->left()), y, size * pixels + thumbSize, height);
    return Rect((value + size - start) * pixels + position.x() + float(pad->left()), y, thumbSize - size * pixels, height);
}

Rect SliderHandler::VerticalThumbRect()
{
    const Ref<RectOffset> pad = slider->padding();
    const float pixels = ValuesPerPixel();
    const float value = ClampedCurrentValue();
    const float thumbSize = ThumbSize();
    const float x = position.x() + float(pad->left());
    const float width = position.width() - float(pad->left() + pad->right());
    // The horizontal calculation with the axes exchanged; a change to one has to be made in the
    // other.
    if (start < end)
        return Rect(x, (value - start) * pixels + position.y() + float(pad->top()), width, size * pixels + thumbSize);
    return Rect(x, (value + size - start) * pixels + position.y() + float(pad->top()), width, thumbSize - size * pixels);
}

Rect SliderHandler::ThumbRect() { return horiz ? HorizontalThumbRect() : VerticalThumbRect(); }

Rect SliderHandler::ThumbSelectionRect()
{
    Rect rect = ThumbRect();
    if (rect.width() < kMinimumSelectionExtent)
    {
        // Shifted before the width is set, since the shift needs the old width. A thumb 6 wide at
        // x 50 becomes 12 wide at 47, still centred.
        rect.set_x(rect.x() - (kMinimumSelectionExtent - rect.width()) / 2);
        rect.set_width(kMinimumSelectionExtent);
    }
    if (rect.height() < kMinimumSelectionExtent)
    {
        rect.set_y(rect.y() - (kMinimumSelectionExtent - rect.height()) / 2);
        rect.set_height(kMinimumSelectionExtent);
    }
    return rect;
}

void SliderHandler::StartDraggingWithValue(float dragStartValue)
{
    Ref<SliderState> state = State();
    // Position and value are taken at the same moment; OnMouseDrag adds the pointer's movement
    // since then to the value.
    state->dragStartPos = MousePosition();
    state->dragStartValue = dragStartValue;
    state->isDragging = true;
}

// The one clock for both setting and testing the paging times, which keeps them comparable.
System::DateTime SystemClock::now() { return System::DateTime::Now(); }

void SystemClock::DescribeScriptClass(ScriptRuntime::ClassBuilder<SystemClock>& b) { b.Name("DivivUvozev", "SystemClock"); }

// Ignores both arguments and loads nothing: the result is null for every call.
Ref<System::Object> Security::LoadAndVerifyAssembly(Ref<System::Object>, Ref<System::String>) { return nullptr; }

void Security::DescribeScriptClass(ScriptRuntime::ClassBuilder<Security>& b) { b.Name("DivivUvozev", "Security"); }
} // namespace DivivUvozev
