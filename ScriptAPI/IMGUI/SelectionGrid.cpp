// GUI.SelectionGrid: a grid of buttons of which one is selected; its
// GUILayout form asks the layout for the grid's size.
#include <algorithm>
#include <cmath>
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUIClip.h"
#include "ScriptAPI/IMGUI/GUILayout.h"
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptAPI/IMGUI/GUISkin.h"

namespace DivivUvozev
{
namespace
{
// The larger margin side that parts two neighbours.
int32_t GridGap(int32_t a, int32_t b) { return std::max(a, b); }

// Lo below it, else hi above it, else v (no order of lo and hi is assumed).
float GridClamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Division rounded up: 7 items in 3 columns give 2 + 1 = 3 rows, 6 give 2. xCount must not be 0;
// both callers test it first.
int32_t GridRows(int32_t count, int32_t xCount) { return count / xCount + (count % xCount != 0 ? 1 : 0); }

const Ref<GUIStyle>& GridButtonStyle(int32_t i, int32_t count, const Ref<GUIStyle>& style, const Ref<GUIStyle>& firstStyle,
                                     const Ref<GUIStyle>& midStyle, const Ref<GUIStyle>& lastStyle)
{
    // A lone button is both first and last, so it is settled before either test. First and last
    // refer to the whole list, not to a row: of 6 buttons in 3 columns, 2 and 3 both take the
    // middle style.
    if (count == 1)
        return style;
    if (i == count - 1)
        return lastStyle;
    return i == 0 ? firstStyle : midStyle;
}

void RepaintButtonGrid(Rect position, int32_t id, int32_t selected, const System::ArrayOf<Ref<GUIContent>>& contents, int32_t xCount,
                       float elemWidth, float elemHeight, const Ref<GUIStyle>& style, const Ref<GUIStyle>& firstStyle,
                       const Ref<GUIStyle>& midStyle, const Ref<GUIStyle>& lastStyle)
{
    const int32_t count = contents.Count();
    // Inside this clip the grid starts at (0, 0), so the rects are laid out from there and the
    // mouse is read only after the push. The pop at the end must stay paired with it.
    GUIClip::Push(position, Vector2(0, 0), Vector2(0, 0), false);
    const Rect local(0, 0, position.width(), position.height());
    const System::ArrayOf<Rect> rects =
        GUI::CalcMouseRects(local, count, xCount, elemWidth, elemHeight, style, firstStyle, midStyle, lastStyle, false);
    const bool hot = GUIUtility::hotControl() == id;
    const Vector2 mouse = Event::CurrentOrRaise().mousePosition();
    // While the grid is held, the nearest button counts as under the pointer even when the pointer
    // is in a gap or outside; otherwise only a direct hit counts.
    const int32_t over = GUI::GetButtonGridMouseSelection(rects, mouse, hot);
    // Or-ed with the old value, so a control that has already claimed the mouse keeps its claim.
    GUIUtility::set_mouseUsed(GUIUtility::mouseUsed() || local.Contains(mouse));
    const bool enabled = GUI::enabled();
    // A button lights up only if no other control is held. A disabled grid shows no hover unless
    // it is the one being held.
    auto isHover = [&](int32_t i) { return i == over && (enabled || hot) && (hot || GUIUtility::hotControl() == 0); };
    for (int32_t i = 0; i < count; ++i)
    {
        // Left for the draw after the loop.
        if (i == selected)
            continue;
        GridButtonStyle(i, count, style, firstStyle, midStyle, lastStyle)
            ->Draw(rects[std::size_t(i)], contents[std::size_t(i)], isHover(i), hot && enabled, false, false);
    }
    // The selected button last, over its neighbours.
    if (selected >= 0 && selected < count)
        GridButtonStyle(selected, count, style, firstStyle, midStyle, lastStyle)
            ->Draw(rects[std::size_t(selected)], contents[std::size_t(selected)], isHover(selected), hot, true, false);
    // When over is -1 the tooltip set by an earlier control stays as it is.
    if (over >= 0)
        GUI::set_tooltip(contents[std::size_t(over)]->tooltip());
    GUIClip::Pop();
}
} // namespace

int32_t GUI::SelectionGrid(Rect position, int32_t selected, System::ArrayOf<Ref<GUIContent>> contents, int32_t xCount,
                           Ref<GUIStyle> style)
{
    if (!style.Get())
        style = s_Skin->button();
    // One style fills all four roles here, so the gaps come out equal along the whole row.
    return DoButtonGrid(position, selected, contents, xCount, style, style, style, style);
}

int32_t GUILayout::SelectionGrid(int32_t selected, System::ArrayOf<Ref<GUIContent>> contents, int32_t xCount, Ref<GUIStyle> style,
                                 const GUILayoutOptions& options)
{
    // Settled before measuring, so that the size asked for and the grid drawn below use the same
    // margins.
    if (!style.Get())
        style = GUI::skin()->button();
    // xCount cells a row and as many rows as the contents fill, parted by
    // the margins as the grid parts them; no columns or contents take no room.
    float width = 0;
    float height = 0;
    const int32_t count = contents.IsNull() ? 0 : contents.Count();
    if (count > 0 && xCount > 0)
    {
        float cellWidth = 0;
        float cellHeight = 0;
        // All cells share one size, so the widest and the tallest content set it, and these may be
        // different items.
        for (const Ref<GUIContent>& content : contents)
        {
            const Vector2 size = style->CalcSize(content);
            cellWidth = std::max(cellWidth, size.x);
            cellHeight = std::max(cellHeight, size.y);
        }
        const int32_t rows = GridRows(count, xCount);
        RectOffset& margin = *style->margin();
        // Five contents of 40 by 20 in 3 columns, with margins of 4 on every side, make 2 rows: 40
        // * 3 + 8 = 128 wide and 20 * 2 + 4 = 44 high.
        width = cellWidth * float(xCount) + float(GUI::CalcTotalHorizSpacing(xCount, style, style, style, style));
        height = cellHeight * float(rows) + float(GridGap(margin.top(), margin.bottom()) * (rows - 1));
    }
    // Asked for even when the size is 0 by 0, so the layout gets one request from the grid
    // whatever the contents are.
    const Rect position = GUILayoutUtility::GetRect(width, height, style, options);
    // The rect may differ from the size requested; the grid then divides what it was given among
    // the cells, unless the style fixes their size.
    return GUI::SelectionGrid(position, selected, std::move(contents), xCount, style);
}

int32_t GUI::CalcTotalHorizSpacing(int32_t xCount, const Ref<GUIStyle>&, const Ref<GUIStyle>& firstStyle, const Ref<GUIStyle>& midStyle,
                                   const Ref<GUIStyle>& lastStyle)
{
    // A single column has no neighbours to part.
    if (xCount < 2)
        return 0;
    // With two columns the first and last styles meet directly and the middle one plays no part.
    if (xCount == 2)
        return GridGap(firstStyle->margin()->right(), lastStyle->margin()->left());
    RectOffset& mid = *midStyle->margin();
    // One gap after the first button, one before the last, and xCount - 3 between middle ones. For
    // 5 columns, with a first right margin of 2, middle margins of 3 and 4 and a last left margin
    // of 6, that is 3 + 4 * 2 + 6 = 17.
    return GridGap(firstStyle->margin()->right(), mid.left()) + GridGap(mid.left(), mid.right()) * (xCount - 3) +
           GridGap(mid.right(), lastStyle->margin()->left());
}

System::ArrayOf<Rect> GUI::CalcMouseRects(Rect position, int32_t count, int32_t xCount, float elemWidth, float elemHeight,
                                          const Ref<GUIStyle>& style, const Ref<GUIStyle>& firstStyle, const Ref<GUIStyle>& midStyle,
                                          const Ref<GUIStyle>& lastStyle, bool addBorders)
{
    // A negative count gives an empty array, and the loop below then does nothing.
    System::ArrayOf<Rect> rects = System::ArrayOf<Rect>::New(std::size_t(std::max(count, 0)));
    const Ref<GUIStyle>& current = count < 2 ? style : firstStyle;
    RectOffset& currentMargin = *current->margin();
    RectOffset& rowMargin = *style->margin();
    int32_t column = 0;
    // Unrounded running corner of the next cell. Only the stored rects are rounded, so rounding
    // errors do not add up along a row.
    float x = position.x(), y = position.y();
    for (int32_t i = 0; i < count; ++i)
    {
        Rect r(x, y, elemWidth, elemHeight);
        if (addBorders)
            r = currentMargin.Add(r);
        // Edges on whole pixels, halves away from zero; the width follows the edges.
        r.set_width(std::round(r.x() + r.width()) - std::round(r.x()));
        // Moved only after the width is worked out, which needs the unrounded left edge. A cell
        // from 10.4 to 30.7 becomes 10 to 31, 21 wide.
        r.set_x(std::round(r.x()));
        rects[std::size_t(i)] = r;
        // The style of the button that follows, whose left margin helps set the gap.
        const Ref<GUIStyle>& next = i == count - 2 ? lastStyle : midStyle;
        if (++column < xCount)
            x += elemWidth + float(GridGap(currentMargin.right(), next->margin()->left()));
        else
        {
            column = 0;
            // The same row gap that DoButtonGrid subtracts when it shares out the height; the two
            // have to agree for the rows to fill the rect.
            y += elemHeight + float(GridGap(rowMargin.top(), rowMargin.bottom()));
            x = position.x();
        }
    }
    return rects;
}

int32_t GUI::GetButtonGridMouseSelection(const System::ArrayOf<Rect>& buttonRects, Vector2 mousePos, bool findNearest)
{
    const int32_t count = buttonRects.Count();
    // A direct hit wins, and the lowest index wins where rects overlap.
    for (int32_t i = 0; i < count; ++i)
        if (buttonRects[std::size_t(i)].Contains(mousePos))
            return i;
    if (!findNearest)
        return -1;
    // Compared with squared distances, so a pointer more than about 3162 units from every button
    // finds none and the result is -1, as it is with no rects at all.
    float best = 10000000;
    int32_t nearest = -1;
    for (int32_t i = 0; i < count; ++i)
    {
        const Rect& r = buttonRects[std::size_t(i)];
        // The point of the rect nearest the pointer. For a pointer at (30, 5) and a rect spanning
        // 0 to 20 by 0 to 10 it is (20, 5), a squared distance of 100.
        const Vector2 closest(GridClamp(mousePos.x, r.xMin(), r.xMax()), GridClamp(mousePos.y, r.yMin(), r.yMax()));
        const float distance = (mousePos - closest).sqrMagnitude();
        // Strictly less, so of two equally near buttons the earlier one is kept.
        if (distance < best)
        {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

int32_t GUI::DoButtonGrid(Rect position, int32_t selected, const System::ArrayOf<Ref<GUIContent>>& contents, int32_t xCount,
                          const Ref<GUIStyle>& style, const Ref<GUIStyle>& firstStyle, const Ref<GUIStyle>& midStyle,
                          const Ref<GUIStyle>& lastStyle)
{
    GUIUtility::CheckOnGUI();
    const int32_t count = contents.Count();
    // This return and the next come before GetControlID, so a grid without contents or columns
    // takes no ID.
    if (count == 0)
        return selected;
    // Has to precede GridRows and the cell width, which both divide by xCount.
    if (xCount <= 0)
    {
        Debug::LogWarning(System::String::New("You are trying to create a SelectionGrid with zero or less elements to be displayed in the "
                                              "horizontal direction. Set xCount to a positive value."));
        return selected;
    }
    const int32_t id = GUIUtility::GetControlID(buttonGridHash, FocusType::Native, position);
    const int32_t rows = GridRows(count, xCount);
    const int32_t totalHoriz = CalcTotalHorizSpacing(xCount, style, firstStyle, midStyle, lastStyle);
    RectOffset& margin = *style->margin();
    const int32_t totalVert = GridGap(margin.top(), margin.bottom()) * (rows - 1);
    // A fixed size in the style wins and ignores the rect. Otherwise the cells share what the gaps
    // leave: a width of 128 with 8 of spacing in 3 columns gives 40 each.
    const float elemWidth = style->fixedWidth() != 0 ? style->fixedWidth() : (position.width() - float(totalHoriz)) / float(xCount);
    const float elemHeight = style->fixedHeight() != 0 ? style->fixedHeight() : (position.height() - float(totalVert)) / float(rows);
    Event& event = Event::CurrentOrRaise();
    // No clip is pushed here, so unlike the repaint these rects are laid out from position itself.
    // Asking for the nearest button makes a press in a gap count.
    auto selectionUnderMouse = [&] {
        const System::ArrayOf<Rect> rects =
            CalcMouseRects(position, count, xCount, elemWidth, elemHeight, style, firstStyle, midStyle, lastStyle, false);
        return GetButtonGridMouseSelection(rects, event.mousePosition(), true);
    };
    switch (event.GetTypeForControl(id))
    {
    case EventType::MouseDown:
        if (position.Contains(event.mousePosition()) && selectionUnderMouse() != -1)
        {
            // The press only captures the mouse; the selection changes on release. The stored ID
            // is how the later drag and release events recognise their grid.
            GUIUtility::set_hotControl(id);
            event.Use();
        }
        return selected;
    case EventType::MouseUp:
    {
        // A release that belongs to a press made elsewhere leaves the selection alone.
        if (GUIUtility::hotControl() != id)
            return selected;
        GUIUtility::set_hotControl(0);
        event.Use();
        // The button nearest the release point is taken, so it may be another than the one
        // pressed, and the pointer may have left the grid.
        const int32_t result = selectionUnderMouse();
        // Set on every release of a held grid, also when the same button is chosen again.
        set_changed(true);
        return result;
    }
    case EventType::MouseDrag:
        // Drags are used up while the grid is held, so that controls after it do not react to
        // them.
        if (GUIUtility::hotControl() == id)
            event.Use();
        return selected;
    case EventType::Repaint:
        RepaintButtonGrid(position, id, selected, contents, xCount, elemWidth, elemHeight, style, firstStyle, midStyle, lastStyle);
        return selected;
    default:
        return selected;
    }
}
} // namespace DivivUvozev
