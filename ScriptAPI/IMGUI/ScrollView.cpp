/*
 * Runs the two halves of a scroll view around the content drawn between them. BeginScrollView
 * records the geometry in a state object found by control ID, pushes that state on a shared stack,
 * decides which bars are needed and pushes a clip; EndScrollView takes both off again and handles
 * the wheel. Begin and end calls must therefore pair and nest. A position changed after
 * BeginScrollView, by the wheel or by ScrollTo, waits in the state with apply set and replaces the
 * caller's value at the next BeginScrollView.
 */
#include "ScriptAPI/IMGUI/ScrollView.h"

#include <algorithm>
#include <cmath>
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUIClip.h"
#include "ScriptAPI/IMGUI/GenericStack.h"

namespace DivivUvozev
{
namespace
{
constexpr float kWheelPixels = 20;

// Below the lower bound gives the lower bound, else above the upper the upper.
float ClampTo(float value, float low, float high)
{
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

Ref<DivivUvozevInternal::GenericStack>& ScrollViewStates()
{
    // Made on first use, so whoever pushes, peeks or walks the stack finds one there.
    if (!GUI::s_ScrollViewStates.Get())
        GUI::s_ScrollViewStates = MakeRef<DivivUvozevInternal::GenericStack>();
    return GUI::s_ScrollViewStates;
}

// The three IDs a scrollbar takes, for a pass that does not draw it.
void TakeScrollbarIDs()
{
    // IDs are handed out in call order. A pass that skipped these would shift the IDs of the
    // controls that follow, and their stored state would no longer match.
    GUIUtility::GetControlID(GUI::sliderHash, FocusType::Passive);
    GUIUtility::GetControlID(GUI::repeatButtonHash, FocusType::Passive);
    GUIUtility::GetControlID(GUI::repeatButtonHash, FocusType::Passive);
}

// The scroll position along one axis that shows [low, high) in a visible
// extent starting at viewStart + scroll: the start wins when both do not fit.
float ScrollAxisToShow(float scroll, float viewStart, float visibleSize, float low, float high)
{
    // The start is tested second, so it has the last word. With scroll 0, view start 0 and 100
    // visible, the range 150 to 180 gives 80; the range 150 to 300 gives 200 first and then 150.
    if (high > viewStart + scroll + visibleSize)
        scroll = high - visibleSize - viewStart;
    if (low < viewStart + scroll)
        scroll = low - viewStart;
    return scroll;
}
} // namespace

bool ScrollViewState::ScrollTo(Rect r)
{
    const Vector2 wanted(ScrollAxisToShow(scrollPosition.x, viewRect.x(), visibleRect.width(), r.xMin(), r.xMax()),
                         ScrollAxisToShow(scrollPosition.y, viewRect.y(), visibleRect.height(), r.yMin(), r.yMax()));
    // An exact comparison is enough: an axis that already shows the range comes back untouched.
    if (wanted.x == scrollPosition.x && wanted.y == scrollPosition.y)
        return false;
    scrollPosition = wanted;
    apply = true;
    return true;
}

void GUI::ScrollTo(Rect position)
{
    const DivivUvozevInternal::GenericStack& states = *ScrollViewStates();
    // From the innermost view, on top of the stack, outwards, since each step needs the rect in
    // the coordinates of the view it is about to scroll.
    for (int32_t i = states.Count() - 1; i >= 0; --i)
    {
        ScrollViewState& state = *CastTo<ScrollViewState>(states._array[std::size_t(i)]);
        // Scrolls before the conversion below, which must use the new scroll position. A rect at y
        // 150, with view start 0, new scroll 80 and the view at y 10, lands at 80 in the enclosing
        // content.
        state.ScrollTo(position);
        // The same rect where it lands in the enclosing view's content.
        position.set_x(position.x() - state.viewRect.x() - state.scrollPosition.x + state.position.x());
        position.set_y(position.y() - state.viewRect.y() - state.scrollPosition.y + state.position.y());
    }
}

void ScrollViewState::DescribeScriptClass(ScriptRuntime::ClassBuilder<ScrollViewState>& b)
{
    b.Name("DivivUvozev", "GUI/ScrollViewState")
        .Constructor<&ScrollViewState::Construct>()
        .Field("position", &ScrollViewState::position)
        .Field("visibleRect", &ScrollViewState::visibleRect)
        .Field("viewRect", &ScrollViewState::viewRect)
        .Field("scrollPosition", &ScrollViewState::scrollPosition)
        .Field("apply", &ScrollViewState::apply)
        .Field("hasScrollTo", &ScrollViewState::hasScrollTo);
}

Vector2 GUI::BeginScrollView(Rect position, Vector2 scrollPosition, Rect viewRect, bool alwaysShowHorizontal, bool alwaysShowVertical,
                             const Ref<GUIStyle>& horizontalScrollbar, const Ref<GUIStyle>& verticalScrollbar,
                             const Ref<GUIStyle>& background)
{
    GUIUtility::CheckOnGUI();
    const int32_t id = GUIUtility::GetControlID(scrollviewHash, FocusType::Passive);
    System::Type* const stateType = System::TypeObjectOf(ScriptRuntime::ClassOf<ScrollViewState>());
    Ref<ScrollViewState> state = CastTo<ScrollViewState>(GUIUtility::GetStateObject(stateType, id));
    // A pending position overrides the caller's once; clearing the flag lets the caller's value
    // count again next time.
    if (state->apply)
    {
        scrollPosition = state->scrollPosition;
        state->apply = false;
    }
    state->position = position;
    state->scrollPosition = scrollPosition;
    state->viewRect = viewRect;
    // Full size for now; the bars narrow it further down, but not for Layout or Used events.
    state->visibleRect = Rect(viewRect.x(), viewRect.y(), position.width(), position.height());
    // Pushed for every event type, because EndScrollView pops without looking at the type.
    ScrollViewStates()->Push(state);
    Rect clip = position;
    Event& event = Event::CurrentOrRaise();
    const EventType type = event.type();
    if (type == EventType::Layout)
    {
        TakeScrollbarIDs();
        TakeScrollbarIDs();
    }
    else if (type != EventType::Used)
    {
        const Ref<GUIStyle>& none = GUIStyle::none();
        bool needsHorizontal = false, needsVertical = false;
        auto addHorizontal = [&] {
            clip.set_height(position.height() - (horizontalScrollbar->fixedHeight() + float(horizontalScrollbar->margin()->top())));
            needsHorizontal = true;
        };
        // The horizontal bar is settled first because it lowers the clip height that the vertical
        // test reads. The reverse case follows below: a 100 by 100 view of 90 by 120 content needs
        // a vertical bar, and if that is 15 wide only 85 remains, so the horizontal bar is added
        // too.
        if (position.width() < viewRect.width() || alwaysShowHorizontal)
            addHorizontal();
        if (alwaysShowVertical || clip.height() < viewRect.height())
        {
            clip.set_width(position.width() - (verticalScrollbar->fixedWidth() + float(verticalScrollbar->margin()->left())));
            needsVertical = true;
            // The vertical bar took width the content needed.
            if (!needsHorizontal && clip.width() < viewRect.width())
                addHorizontal();
        }
        state->visibleRect.set_width(clip.width());
        state->visibleRect.set_height(clip.height());
        if (type == EventType::Repaint && background.Get() != none.Get())
            background->Draw(position, position.Contains(event.mousePosition()), false, needsHorizontal && needsVertical, false);

        // With the none style a needed bar still takes its room but is not drawn, and the position
        // is only clamped.
        if (needsHorizontal && horizontalScrollbar.Get() != none.Get())
        {
            const float height = horizontalScrollbar->fixedHeight();
            // The bar lies on the bottom edge and is only as wide as the clip, which leaves the
            // corner free when both bars show.
            scrollPosition.x = HorizontalScrollbar(Rect(position.x(), position.yMax() - height, clip.width(), height), scrollPosition.x,
                                                   clip.width(), 0, viewRect.width(), horizontalScrollbar);
        }
        else
        {
            TakeScrollbarIDs();
            // A real style gets here only when the content fits, so the position returns to 0. The
            // none style can still scroll: 300 of content in a width of 100 allows 0 to 200.
            scrollPosition.x = horizontalScrollbar.Get() != none.Get()
                                   ? 0
                                   : ClampTo(scrollPosition.x, 0, std::max(viewRect.width() - position.width(), 0.0f));
        }
        if (needsVertical && verticalScrollbar.Get() != none.Get())
        {
            // The clip gave up the bar's width plus this margin, so the bar ends exactly at the
            // right edge of position.
            const float x = position.x() + clip.width() + float(verticalScrollbar->margin()->left());
            scrollPosition.y = VerticalScrollbar(Rect(x, position.y(), verticalScrollbar->fixedWidth(), clip.height()), scrollPosition.y,
                                                 clip.height(), 0, viewRect.height(), verticalScrollbar);
        }
        else
        {
            TakeScrollbarIDs();
            scrollPosition.y = verticalScrollbar.Get() != none.Get()
                                   ? 0
                                   : ClampTo(scrollPosition.y, 0, std::max(viewRect.height() - position.height(), 0.0f));
        }
    }
    // std::round goes half away from zero, so the content lands on whole pixels.
    GUIClip::Push(clip, Vector2(std::round(-scrollPosition.x - viewRect.x()), std::round(-scrollPosition.y - viewRect.y())),
                  Vector2(0, 0), false);
    return scrollPosition;
}

void GUI::EndScrollView(bool handleScrollWheel)
{
    // Fetched before the pop, as the wheel code below still needs it.
    Ref<ScrollViewState> state = CastTo<ScrollViewState>(ScrollViewStates()->Peek());
    GUIUtility::CheckOnGUI();
    // state->position is in the coordinates outside the clip, so the clip has to go before the
    // mouse position is compared with it.
    GUIClip::Pop();
    ScrollViewStates()->Pop();
    Event& event = Event::CurrentOrRaise();
    if (!handleScrollWheel || event.type() != EventType::ScrollWheel || !state->position.Contains(event.mousePosition()))
        return;
    const Vector2 delta = event.delta();
    // A delta of 3 from position 50 gives 50 + 3 * 20 = 110, held to the part of the content that
    // does not fit.
    state->scrollPosition.x = ClampTo(state->scrollPosition.x + delta.x * kWheelPixels, 0,
                                      state->viewRect.width() - state->visibleRect.width());
    state->scrollPosition.y = ClampTo(state->scrollPosition.y + delta.y * kWheelPixels, 0,
                                      state->viewRect.height() - state->visibleRect.height());
    // Nothing is returned here, so the new position waits for the next BeginScrollView.
    state->apply = true;
    // An inner view ends before the one around it, so using the event keeps the outer view from
    // scrolling as well.
    event.Use();
}
} // namespace DivivUvozev
