/*
 * Keeps two sizes apart: the content's true size, held in the calc fields, and the smaller one
 * shown to the parent. The passes must run as CalcWidth, SetHorizontal, CalcHeight, SetVertical,
 * because SetHorizontal decides whether a horizontal scrollbar shows and both height passes take
 * its room into account. SetVertical may run the middle two again.
 */
#include "ScriptAPI/IMGUI/GUIScrollGroup.h"

namespace DivivUvozev
{
namespace
{
constexpr float kReportedScrollSize = 32;
}

float GUIScrollGroup::HorizontalScrollbarRoom()
{
    return horizontalScrollbar->fixedHeight() + float(horizontalScrollbar->margin()->top());
}

float GUIScrollGroup::VerticalScrollbarRoom()
{
    return verticalScrollbar->fixedWidth() + float(verticalScrollbar->margin()->left());
}

void GUIScrollGroup::CalcWidth()
{
    // The base call overwrites the limits, so those set beforehand are kept; zero means none was
    // asked.
    const float askedMin = minWidth, askedMax = maxWidth;
    if (allowHorizontalScroll)
        minWidth = maxWidth = 0;
    GUILayoutGroup::CalcWidth();
    calcMinWidth = minWidth;
    calcMaxWidth = maxWidth;
    if (!allowHorizontalScroll)
        return;
    // Content measured at 100 to 200 with no limits asked is reported as 32 to 200, while
    // calcMinWidth stays 100.
    if (minWidth > kReportedScrollSize)
        minWidth = kReportedScrollSize;
    if (askedMin != 0)
        minWidth = askedMin;
    if (askedMax != 0)
    {
        maxWidth = askedMax;
        stretchWidth = 0;
    }
}

void GUIScrollGroup::CalcHeight()
{
    const float askedMin = minHeight, askedMax = maxHeight;
    if (allowVerticalScroll)
        minHeight = maxHeight = 0;
    GUILayoutGroup::CalcHeight();
    calcMinHeight = minHeight;
    calcMaxHeight = maxHeight;
    // The bar's room is added after the calc fields are taken, so these hold the content's height
    // alone.
    if (needsHorizontalScrollbar)
    {
        const float room = HorizontalScrollbarRoom();
        minHeight += room;
        maxHeight += room;
    }
    if (!allowVerticalScroll)
        return;
    if (minHeight > kReportedScrollSize)
        minHeight = kReportedScrollSize;
    if (askedMin != 0)
        minHeight = askedMin;
    if (askedMax != 0)
    {
        maxHeight = askedMax;
        stretchHeight = 0;
    }
}

void GUIScrollGroup::SetHorizontal(float x, float width)
{
    const float content = needsVerticalScrollbar ? width - VerticalScrollbarRoom() : width;
    // With content of at least 100 in a width of 80, the entries are placed over 100, clientWidth
    // becomes 100 and rect stays 80 wide, so the difference can be scrolled.
    if (allowHorizontalScroll && content < calcMinWidth)
    {
        needsHorizontalScrollbar = true;
        minWidth = calcMinWidth;
        maxWidth = calcMaxWidth;
        GUILayoutGroup::SetHorizontal(x, calcMinWidth);
        rect.set_width(width);
        clientWidth = calcMinWidth;
        return;
    }
    needsHorizontalScrollbar = false;
    // CalcWidth left the reported limits in minWidth and maxWidth; the base placement needs the
    // content's own.
    if (allowHorizontalScroll)
    {
        minWidth = calcMinWidth;
        maxWidth = calcMaxWidth;
    }
    GUILayoutGroup::SetHorizontal(x, content);
    rect.set_width(width);
    clientWidth = content;
}

void GUIScrollGroup::SetVertical(float y, float height)
{
    float content = height;
    if (needsHorizontalScrollbar)
        content -= HorizontalScrollbarRoom();
    if (allowVerticalScroll && content < calcMinHeight)
    {
        // A vertical scrollbar will show: lay the content out again at the
        // width it leaves, since narrower content may be higher.
        if (!needsHorizontalScrollbar && !needsVerticalScrollbar)
        {
            clientWidth = rect.width() - VerticalScrollbarRoom();
            // Kept at the content's minimum or above, or the nested SetHorizontal could turn on
            // the horizontal scrollbar. With rect 100 wide, 16 for the bar and a minimum of 90,
            // the width is 90 rather than 84.
            if (clientWidth < calcMinWidth)
                clientWidth = calcMinWidth;
            const float width = rect.width();
            SetHorizontal(rect.x(), clientWidth);
            // Refreshes calcMinHeight for the new width; the placement below relies on it.
            CalcHeight();
            rect.set_width(width);
        }
        // This branch restores the reported limits after placing, while the one for content that
        // fits leaves the measured ones in place.
        const float keptMin = minHeight, keptMax = maxHeight;
        minHeight = calcMinHeight;
        maxHeight = calcMaxHeight;
        GUILayoutGroup::SetVertical(y, calcMinHeight);
        minHeight = keptMin;
        maxHeight = keptMax;
        rect.set_height(height);
        clientHeight = calcMinHeight;
        return;
    }
    if (allowVerticalScroll)
    {
        minHeight = calcMinHeight;
        maxHeight = calcMaxHeight;
    }
    GUILayoutGroup::SetVertical(y, content);
    rect.set_height(height);
    clientHeight = content;
}

void GUIScrollGroup::DescribeScriptClass(ScriptRuntime::ClassBuilder<GUIScrollGroup>& b)
{
    b.Name("DivivUvozev", "GUIScrollGroup")
        .Base<GUILayoutGroup>()
        .Field("calcMinWidth", &GUIScrollGroup::calcMinWidth)
        .Field("calcMaxWidth", &GUIScrollGroup::calcMaxWidth)
        .Field("calcMinHeight", &GUIScrollGroup::calcMinHeight)
        .Field("calcMaxHeight", &GUIScrollGroup::calcMaxHeight)
        .Field("clientWidth", &GUIScrollGroup::clientWidth)
        .Field("clientHeight", &GUIScrollGroup::clientHeight)
        .Field("allowHorizontalScroll", &GUIScrollGroup::allowHorizontalScroll)
        .Field("allowVerticalScroll", &GUIScrollGroup::allowVerticalScroll)
        .Field("needsHorizontalScrollbar", &GUIScrollGroup::needsHorizontalScrollbar)
        .Field("needsVerticalScrollbar", &GUIScrollGroup::needsVerticalScrollbar)
        .Field("horizontalScrollbar", &GUIScrollGroup::horizontalScrollbar)
        .Field("verticalScrollbar", &GUIScrollGroup::verticalScrollbar);
}
} // namespace DivivUvozev
