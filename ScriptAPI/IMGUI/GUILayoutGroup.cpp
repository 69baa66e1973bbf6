/*
 * Sizes and places a group's children in two passes per direction. The calc pass runs from the
 * leaves up: each child settles its limits, and the group combines them with margins, spacing and
 * padding into its own. The place pass runs from the top down and divides the size the group was
 * given, using the child totals and stretch count that calc left in the group's fields, so calc
 * must come first. Both directions share the same code, which reads its fields through an Axis
 * table and either stacks the children or lays them side by side.
 */
#include "ScriptAPI/IMGUI/GUILayoutGroup.h"
#include <cmath>
#include <string>
#include "Platform/ScriptRuntime/CompositeFormat.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"

namespace DivivUvozev
{
// One direction of the layout: which limits, results and margin sides it
// reads. Widths stack in horizontal groups, heights in vertical ones.
struct GUILayoutGroup::Axis
{
    // Pointers to members, so one routine can read widths or heights from any entry or group.
    float GUILayoutEntry::*minSize;
    float GUILayoutEntry::*maxSize;
    int32_t GUILayoutEntry::*stretch;
    float GUILayoutGroup::*childMin;
    float GUILayoutGroup::*childMax;
    int32_t GUILayoutGroup::*stretchableCount;
    bool GUILayoutGroup::*userSpecified;
    int32_t (RectOffset::*nearSide)();
    int32_t (RectOffset::*farSide)();
    void (RectOffset::*setNearSide)(int32_t);
    void (RectOffset::*setFarSide)(int32_t);
    float (GUIStyle::*fixedSize)();
    bool (GUIStyle::*styleStretches)();
    // Calls through these two pointers are still virtual, so a nested group runs its own calc and
    // placement, and the whole tree is covered by recursion.
    void (GUILayoutEntry::*calc)();
    void (GUILayoutEntry::*place)(float, float);
    // Compared with isVertical: when they are equal, the children follow one another in this
    // direction, otherwise they lie side by side.
    bool stacksInVerticalGroup;
    // Side by side, widths count each entry's own margins; heights do not.
    bool sideBySideCountsMargins;
};

namespace
{
// "The larger of a and b": a when a is greater, else b (so b for a NaN a).
template <class T>
T Larger(T a, T b)
{
    return a > b ? a : b;
}

template <class T>
T Smaller(T a, T b)
{
    return a < b ? a : b;
}

// The low limit is tested first, so it wins if the limits are crossed. A NaN passes through
// unchanged.
float ClampToLimits(float value, float low, float high)
{
    if (value < low)
        return low;
    if (value > high)
        return high;
    return value;
}

// The values fill Axis by position, so their order must match the order of its fields; the same
// holds for the vertical table.
const GUILayoutGroup::Axis kHorizontalAxis{
    &GUILayoutEntry::minWidth,          &GUILayoutEntry::maxWidth,         &GUILayoutEntry::stretchWidth,
    &GUILayoutGroup::childMinWidth,     &GUILayoutGroup::childMaxWidth,    &GUILayoutGroup::stretchableCountX,
    &GUILayoutGroup::userSpecifiedWidth, &RectOffset::left,                &RectOffset::right,
    &RectOffset::set_left,              &RectOffset::set_right,            &GUIStyle::fixedWidth,
    &GUIStyle::stretchWidth,            &GUILayoutEntry::CalcWidth,        &GUILayoutEntry::SetHorizontal,
    false,                              true};

const GUILayoutGroup::Axis kVerticalAxis{
    &GUILayoutEntry::minHeight,          &GUILayoutEntry::maxHeight,        &GUILayoutEntry::stretchHeight,
    &GUILayoutGroup::childMinHeight,     &GUILayoutGroup::childMaxHeight,   &GUILayoutGroup::stretchableCountY,
    &GUILayoutGroup::userSpecifiedHeight, &RectOffset::top,                 &RectOffset::bottom,
    &RectOffset::set_top,                &RectOffset::set_bottom,           &GUIStyle::fixedHeight,
    &GUIStyle::stretchHeight,            &GUILayoutEntry::CalcHeight,       &GUILayoutEntry::SetVertical,
    true,                                false};

// A space is known by the identity of its style object, not by its contents. The null test keeps
// an entry without a style from matching while the shared space style does not exist.
bool IsSpaceEntry(const GUILayoutEntry& entry)
{
    const GUIStyle* space = GUILayoutUtility::s_SpaceStyle.Get();
    return space && entry.style().Get() == space;
}
} // namespace

GUILayoutGroup::GUILayoutGroup() : GUILayoutEntry(0, 0, 0, 0, GUIStyle::none()), m_Margin(MakeRef<RectOffset>())
{
    // The base constructor ran only the base form, before m_Margin existed; this run copies the
    // margins as well.
    GUILayoutGroup::ApplyStyleSettings(style());
}

// Compares identity: a separate style with the same settings as none still counts as styled, and
// so uses padding instead of passing margins outward.
bool GUILayoutGroup::IsStyled() const { return style().Get() != GUIStyle::none().Get(); }

void GUILayoutGroup::ApplyStyleSettings(const Ref<GUIStyle>& style)
{
    GUILayoutEntry::ApplyStyleSettings(style);
    // The values are copied into the group's own RectOffset because CalcAxis may overwrite them,
    // which must not change a style that other controls share.
    RectOffset& from = *style->margin();
    m_Margin->set_left(from.left());
    m_Margin->set_right(from.right());
    m_Margin->set_top(from.top());
    m_Margin->set_bottom(from.bottom());
}

void GUILayoutGroup::ApplyOptions(const GUILayoutOptions& options)
{
    if (options.IsNull())
        return;
    // The base takes the limits and weights, and the loop below walks the same options again for
    // what only groups keep.
    GUILayoutEntry::ApplyOptions(options);
    using Type = GUILayoutOption::Type;
    for (const Ref<GUILayoutOption>& option : options)
    {
        switch (option->type)
        {
        case Type::fixedWidth:
        case Type::minWidth:
        case Type::maxWidth:
            userSpecifiedHeight = true;
            break;
        case Type::fixedHeight:
        case Type::minHeight:
        case Type::maxHeight:
            userSpecifiedWidth = true;
            break;
        case Type::spacing:
            spacing = float(option->IntValue());
            break;
        default:
            break;
        }
    }
}

// Hands out entries in the order they were added, so callers must ask for controls in that same
// order. Asking for more than there are raises ArgumentException, and the cursor stays where it
// was.
Ref<GUILayoutEntry> GUILayoutGroup::GetNext()
{
    if (m_Cursor < int32_t(entries.size()))
        return entries[std::size_t(m_Cursor++)];
    const EventType type = Event::CurrentOrRaise().rawType();
    ScriptRuntime::Raise<System::ArgumentException>("Getting control " + std::to_string(m_Cursor) + "'s position in a group with only " +
                                                    std::to_string(entries.size()) + " controls when doing " + EventTypeName(type) +
                                                    "\nAborting");
}

void GUILayoutGroup::CalcWidth() { CalcAxis(kHorizontalAxis); }
void GUILayoutGroup::CalcHeight() { CalcAxis(kVerticalAxis); }

void GUILayoutGroup::CalcAxis(const Axis& a)
{
    float& ownMin = this->*a.minSize;
    float& ownMax = this->*a.maxSize;
    // An empty group is exactly as large as its padding, whatever limits it held before. The child
    // totals are left untouched, as no child will be placed from them.
    if (entries.empty())
    {
        RectOffset& padding = *style()->padding();
        ownMin = ownMax = float((padding.*a.nearSide)() + (padding.*a.farSide)());
        return;
    }
    float& childMin = this->*a.childMin;
    float& childMax = this->*a.childMax;
    int32_t& count = this->*a.stretchableCount;
    // The totals are rebuilt from zero on each run, while the group's own limits carry in what the
    // options asked for.
    childMin = childMax = 0;
    count = 0;
    int32_t nearMargin = 0, farMargin = 0;
    bool first = true;
    if (isVertical == a.stacksInVerticalGroup)
    {
        int32_t lastMargin = 0;
        for (const Ref<GUILayoutEntry>& e : entries)
        {
            ((*e).*a.calc)();
            // Limits, weight and margins are read after the child's calc, since a nested group
            // works them out there.
            RectOffset& m = *e->margin();
            count += (*e).*a.stretch;
            // A space adds its size and weight but no margin or spacing. It also leaves lastMargin
            // alone, so the margins of the entries around it still meet as if they were
            // neighbours.
            if (IsSpaceEntry(*e))
            {
                childMin += (*e).*a.minSize;
                childMax += (*e).*a.maxSize;
                continue;
            }
            // Neighbouring margins overlap instead of adding up: a far margin of 4 next to a near
            // margin of 6 leaves a gap of 6. The first entry has no gap, as its margin belongs to
            // the group's side.
            const int32_t gap = first ? 0 : Larger(lastMargin, (m.*a.nearSide)());
            first = false;
            childMin += (*e).*a.minSize + spacing + float(gap);
            childMax += (*e).*a.maxSize + spacing + float(gap);
            lastMargin = (m.*a.farSide)();
        }
        // The loop added spacing once per entry, but it belongs only between them. Minimums 20 and
        // 30 with spacing 5 and a gap of 6 give 25 + 41 - 5 = 61.
        childMin -= spacing;
        childMax -= spacing;
        nearMargin = ((*entries.front()->margin()).*a.nearSide)();
        farMargin = lastMargin;
    }
    else
    {
        for (const Ref<GUILayoutEntry>& e : entries)
        {
            ((*e).*a.calc)();
            RectOffset& m = *e->margin();
            count += (*e).*a.stretch;
            if (IsSpaceEntry(*e))
                continue;
            const int32_t entryNear = (m.*a.nearSide)(), entryFar = (m.*a.farSide)();
            // The smallest margin on each side becomes the group's, as that much is common to all
            // entries that are not spaces.
            nearMargin = first ? entryNear : Smaller(entryNear, nearMargin);
            farMargin = first ? entryFar : Smaller(entryFar, farMargin);
            first = false;
            const float own = a.sideBySideCountsMargins ? float(entryNear + entryFar) : 0.0f;
            // The widest entry decides, margins included, and the shared margins come off again
            // below. Widths 100 with margins 4 and 4, and 80 with margins 10 and 2, give 108 and
            // 92; less the shared 4 + 2, the result is 102.
            childMin = Larger((*e).*a.minSize + own, childMin);
            childMax = Larger((*e).*a.maxSize + own, childMax);
        }
        if (a.sideBySideCountsMargins)
        {
            childMin -= float(nearMargin + farMargin);
            childMax -= float(nearMargin + farMargin);
        }
    }

    // The group's sides: its padding, or the entries' outer margins passed outward.
    float nearSide = 0, farSide = 0;
    GUIStyle& s = *style();
    // A group that draws its own background keeps the entries' margins inside, where the larger of
    // padding and margin applies. Otherwise the sides stay 0 and the margins move to m_Margin, so
    // they are not counted in the group's size.
    if (IsStyled() || this->*a.userSpecified)
    {
        RectOffset& padding = *s.padding();
        nearSide = float(Larger((padding.*a.nearSide)(), nearMargin));
        farSide = float(Larger((padding.*a.farSide)(), farMargin));
    }
    else
    {
        ((*m_Margin).*a.setNearSide)(nearMargin);
        ((*m_Margin).*a.setFarSide)(farMargin);
    }
    int32_t& ownStretch = this->*a.stretch;
    // A minimum from the options is only a lower bound; the children can raise it.
    ownMin = Larger(ownMin, childMin + nearSide + farSide);
    // Without a maximum, the group takes its children's and adds their weights to its own, so one
    // stretching child makes the group stretch. With a maximum given, the weight is cleared. A
    // non-zero result fills in the maximum, so running calc again would take the other branch.
    if (ownMax == 0)
    {
        ownStretch += count + ((s.*a.styleStretches)() ? 1 : 0);
        ownMax = childMax + nearSide + farSide;
    }
    else
        ownStretch = 0;
    ownMax = Larger(ownMax, ownMin);
    const float fixed = (s.*a.fixedSize)();
    // A fixed size in the style has the last word, even over children that need more room.
    if (fixed != 0)
    {
        ownMin = ownMax = fixed;
        ownStretch = 0;
    }
}

void GUILayoutGroup::SetHorizontal(float x, float width)
{
    // The group's own rect keeps the real position; with resetCoords only the children count from
    // 0.
    GUILayoutEntry::SetHorizontal(x, width);
    if (resetCoords)
        x = 0;
    PlaceAxis(kHorizontalAxis, x, width);
}

void GUILayoutGroup::SetVertical(float y, float height)
{
    GUILayoutEntry::SetVertical(y, height);
    if (entries.empty())
        return;
    if (resetCoords)
        y = 0;
    PlaceAxis(kVerticalAxis, y, height);
}

void GUILayoutGroup::PlaceAxis(const Axis& a, float position, float size)
{
    RectOffset& padding = *style()->padding();
    if (isVertical == a.stacksInVerticalGroup)
        PlaceStacked(a, padding, position, size);
    else
        PlaceSideBySide(a, padding, position, size);
}

// Every entry gets the group's extent less its margins (or the padding,
// whichever is larger); an entry that does not stretch stays in its limits.
void GUILayoutGroup::PlaceSideBySide(const Axis& a, RectOffset& padding, float position, float size)
{
    const bool styled = IsStyled();
    RectOffset& own = *m_Margin;
    // The common margins lie outside an unstyled group's rect, so the area is widened by them
    // first. With margins 4 and 2, a width of 102 becomes 108, and an entry with margins 4 and 4
    // gets its 100 back.
    if (!styled)
    {
        position -= float((own.*a.nearSide)());
        size += float((own.*a.nearSide)() + (own.*a.farSide)());
    }
    for (const Ref<GUILayoutEntry>& e : entries)
    {
        RectOffset& m = *e->margin();
        int32_t nearGap = (m.*a.nearSide)(), farGap = (m.*a.farSide)();
        if (styled)
        {
            // In a styled group margin and padding overlap: size 200, padding 10 and margin 4 on
            // both sides leave an extent of 180.
            nearGap = Larger(nearGap, (padding.*a.nearSide)());
            farGap = Larger(farGap, (padding.*a.farSide)());
        }
        float extent = size - float(farGap) - float(nearGap);
        // A stretching entry skips the clamp and takes the whole extent, even beyond its own
        // maximum.
        if ((*e).*a.stretch == 0)
            extent = ClampToLimits(extent, (*e).*a.minSize, (*e).*a.maxSize);
        ((*e).*a.place)(position + float(nearGap), extent);
    }
}

// Entries one after the other: all move the same share of the way from
// their minimum to their maximum, then the stretching ones share the rest.
void GUILayoutGroup::PlaceStacked(const Axis& a, RectOffset& padding, float position, float size)
{
    if (IsStyled())
    {
        int32_t nearSide = (padding.*a.nearSide)(), farSide = (padding.*a.farSide)();
        if (!entries.empty())
        {
            // The same choice of the larger side as in CalcAxis, so the room removed here matches
            // the room added there.
            nearSide = Larger(nearSide, ((*entries.front()->margin()).*a.nearSide)());
            farSide = Larger(farSide, ((*entries.back()->margin()).*a.farSide)());
        }
        position += float(nearSide);
        size -= float(farSide + nearSide);
    }
    const float childMin = this->*a.childMin, childMax = this->*a.childMax;
    const int32_t count = this->*a.stretchableCount;
    const float share = size - spacing * float(int32_t(entries.size()) - 1);
    float t = 0;
    // Equal totals would divide by zero; t then stays 0 and entries start from their minimum.
    if (childMin != childMax)
    {
        t = (share - childMin) / (childMax - childMin);
        t = t > 1 ? 1 : (t > 0 ? t : 0);  // NaN and below 0 give 0
    }
    // Only room beyond all maximums is shared by weight. With limits 20 to 40 and 30 to 90, no
    // margins or spacing, and weight 1 on the second, size 90 gives t = 0.5 and extents 30 and 60;
    // size 150 gives 40 and 90 + 20 = 110.
    const float perWeight = (share > childMax && count >= 1) ? (share - childMax) / float(count) : 0;
    int32_t lastMargin = 0;
    bool first = true;
    for (const Ref<GUILayoutEntry>& e : entries)
    {
        const float entryMin = (*e).*a.minSize;
        const float extent = entryMin + ((*e).*a.maxSize - entryMin) * t + perWeight * float((*e).*a.stretch);
        if (!IsSpaceEntry(*e))
        {
            RectOffset& m = *e->margin();
            // The side before the first entry was settled above or lies outside the group, so only
            // later entries add a gap.
            const int32_t nearMargin = first ? 0 : (m.*a.nearSide)();
            first = false;
            position += float(Larger(lastMargin, nearMargin));
            lastMargin = (m.*a.farSide)();
        }
        ((*e).*a.place)(std::round(position), std::round(extent));
        // The running position stays unrounded, so the rounding of each placed rect does not build
        // up along the row.
        position += extent + spacing;
    }
}

Ref<System::String> GUILayoutGroup::ToString()
{
    // Taken before indent is raised, so the closing brace lines up with the group's heading.
    // OwnLine adds its own indent.
    const std::string indentText(std::size_t(indent > 0 ? indent : 0), ' ');
    std::string text = OwnLine() + " Margins: " + ScriptRuntime::FloatToText(childMinHeight, "") + " {\n";
    indent += 4;
    for (const Ref<GUILayoutEntry>& e : entries)
        text += e->ToString()->ToUTF8() + "\n";
    text += indentText + "}";
    // indent is shared by all entries, so it has to return to its old value before the next
    // sibling prints.
    indent -= 4;
    return System::String::New(text);
}

void GUILayoutGroup::DescribeScriptClass(ScriptRuntime::ClassBuilder<GUILayoutGroup>& b)
{
    b.Name("DivivUvozev", "GUILayoutGroup")
        .Base<GUILayoutEntry>()
        .Field("isVertical", &GUILayoutGroup::isVertical)
        .Field("resetCoords", &GUILayoutGroup::resetCoords)
        .Field("spacing", &GUILayoutGroup::spacing)
        .Field("sameSize", &GUILayoutGroup::sameSize)
        .Field("isWindow", &GUILayoutGroup::isWindow)
        .Field("windowID", &GUILayoutGroup::windowID)
        .Field("m_Cursor", &GUILayoutGroup::m_Cursor, ScriptRuntime::kFieldPrivate)
        .Field("stretchableCountX", &GUILayoutGroup::stretchableCountX, ScriptRuntime::kFieldFamily)
        .Field("stretchableCountY", &GUILayoutGroup::stretchableCountY, ScriptRuntime::kFieldFamily)
        .Field("userSpecifiedWidth", &GUILayoutGroup::userSpecifiedWidth, ScriptRuntime::kFieldFamily)
        .Field("userSpecifiedHeight", &GUILayoutGroup::userSpecifiedHeight, ScriptRuntime::kFieldFamily)
        .Field("childMinWidth", &GUILayoutGroup::childMinWidth, ScriptRuntime::kFieldFamily)
        .Field("childMaxWidth", &GUILayoutGroup::childMaxWidth, ScriptRuntime::kFieldFamily)
        .Field("childMinHeight", &GUILayoutGroup::childMinHeight, ScriptRuntime::kFieldFamily)
        .Field("childMaxHeight", &GUILayoutGroup::childMaxHeight, ScriptRuntime::kFieldFamily)
        .Field("m_Margin", &GUILayoutGroup::m_Margin, ScriptRuntime::kFieldPrivate);
}
} // namespace DivivUvozev
