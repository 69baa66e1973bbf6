/*
 * Settles the size limits and stretch weights of a single layout rectangle before any placing
 * happens. The style comes first and gives the weights; the options then overwrite limits and
 * weights one by one, so a later option wins over an earlier one. Placement only records the
 * position and size it is handed. The text form prints all of this on one line, which groups reuse
 * for their own heading.
 */
#include "ScriptAPI/IMGUI/GUILayoutEntry.h"
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/CompositeFormat.h"
#include "ScriptAPI/Core/RuvovString.h"
#include <algorithm>

namespace DivivUvozev
{
GUILayoutEntry::GUILayoutEntry(float minWidth, float maxWidth, float minHeight, float maxHeight, Ref<GUIStyle> style)
    : minWidth(minWidth), maxWidth(maxWidth), minHeight(minHeight), maxHeight(maxHeight), m_Style(GUIStyle::none())
{
    // The fallback must come before ApplyStyleSettings, which dereferences the style.
    if (!style.Get())
        style = GUIStyle::none();
    m_Style = style;
    GUILayoutEntry::ApplyStyleSettings(style);
}

GUILayoutEntry::GUILayoutEntry(float minWidth, float maxWidth, float minHeight, float maxHeight, Ref<GUIStyle> style,
                               const GUILayoutOptions& options)
    : minWidth(minWidth), maxWidth(maxWidth), minHeight(minHeight), maxHeight(maxHeight), m_Style(style)
{
    // Within a constructor these calls cannot reach a subclass override, so GUILayoutGroup repeats
    // the style step in its own constructor. Options follow the style because they overwrite the
    // weights it sets.
    GUILayoutEntry::ApplyStyleSettings(style);
    GUILayoutEntry::ApplyOptions(options);
}

void GUILayoutEntry::set_style(Ref<GUIStyle> value)
{
    m_Style = value;
    // Virtual, so on a group this also refreshes the group's copy of the style's margins.
    ApplyStyleSettings(value);
}

Ref<RectOffset> GUILayoutEntry::margin() { return m_Style->margin(); }

// No limits are checked here; the group that places the entry has already worked out the width.
void GUILayoutEntry::SetHorizontal(float x, float width)
{
    rect.set_x(x);
    rect.set_width(width);
}

void GUILayoutEntry::SetVertical(float y, float height)
{
    rect.set_y(y);
    rect.set_height(height);
}

void GUILayoutEntry::ApplyStyleSettings(const Ref<GUIStyle>& style)
{
    GUIStyle& s = *style;
    // A fixed size in the style rules out stretching: fixedWidth 80 gives weight 0 even when the
    // style's stretchWidth is true.
    stretchWidth = (s.fixedWidth() == 0 && s.stretchWidth()) ? 1 : 0;
    stretchHeight = (s.fixedHeight() == 0 && s.stretchHeight()) ? 1 : 0;
    m_Style = style;
}

void GUILayoutEntry::ApplyOptions(const GUILayoutOptions& options)
{
    if (options.IsNull())
        return;
    using Type = GUILayoutOption::Type;
    for (const Ref<GUILayoutOption>& option : options)
    {
        switch (option->type)
        {
        case Type::fixedWidth:
            minWidth = maxWidth = SaneLimit(option->FloatValue());
            stretchWidth = 0;
            break;
        case Type::fixedHeight:
            minHeight = maxHeight = SaneLimit(option->FloatValue());
            stretchHeight = 0;
            break;
        case Type::minWidth:
            // The newest limit pushes the other one along. MinWidth(100) then MaxWidth(40) ends at
            // 40 to 40, while MaxWidth(40) then MinWidth(100) ends at 100 to 100.
            minWidth = SaneLimit(option->FloatValue());
            if (maxWidth < minWidth)
                maxWidth = minWidth;
            break;
        case Type::maxWidth:
            maxWidth = SaneLimit(option->FloatValue());
            if (minWidth > maxWidth)
                minWidth = maxWidth;
            stretchWidth = 0;
            break;
        case Type::minHeight:
            minHeight = SaneLimit(option->FloatValue());
            if (maxHeight < minHeight)
                maxHeight = minHeight;
            break;
        case Type::maxHeight:
            maxHeight = SaneLimit(option->FloatValue());
            if (minHeight > maxHeight)
                minHeight = maxHeight;
            stretchHeight = 0;
            break;
        case Type::stretchWidth:
            // Taken as a weight without a check, and it can turn stretching back on after a fixed
            // or maximum width had cleared it.
            stretchWidth = option->IntValue();
            break;
        case Type::stretchHeight:
            stretchHeight = option->IntValue();
            break;
        default:
            break;
        }
    }
    // Catches limits that came in crossed from the constructor, such as 30 to 20, which becomes 30
    // to 30. A maximum of 0 stays 0, because groups read that as no maximum given.
    if (maxWidth != 0 && maxWidth < minWidth)
        maxWidth = minWidth;
    if (maxHeight != 0 && maxHeight < minHeight)
        maxHeight = minHeight;
}

std::string GUILayoutEntry::OwnLine()
{
    auto args = System::ArrayOf<Ref<System::Object>>::New(6);
    args[0] = m_Style.Get() ? Ref<System::Object>(m_Style->name()) : Ref<System::Object>(System::String::New("NULL"));
    args[1] = Ref<System::Object>(this);
    args[2] = ScriptRuntime::Box(rect.x());
    args[3] = ScriptRuntime::Box(rect.xMax());
    args[4] = ScriptRuntime::Box(rect.y());
    args[5] = ScriptRuntime::Box(rect.yMax());
    // A negative indent would turn into a huge length when cast to size_t, hence the floor of 0.
    std::string line(static_cast<std::size_t>(std::max(indent, 0)), ' ');
    line += RuvovString::Format(System::String::New("{1}-{0} (x:{2}-{3}, y:{4}-{5})").Get(), args)->ToUTF8();
    line += "   -   W: " + ScriptRuntime::FloatToText(minWidth, "") + "-" + ScriptRuntime::FloatToText(maxWidth, "");
    // A plus sign after the limits marks a non-zero stretch weight.
    if (stretchWidth != 0)
        line += "+";
    line += ", H: " + ScriptRuntime::FloatToText(minHeight, "") + "-" + ScriptRuntime::FloatToText(maxHeight, "");
    if (stretchHeight != 0)
        line += "+";
    return line;
}

Ref<System::String> GUILayoutEntry::ToString() { return System::String::New(OwnLine()); }

void GUILayoutEntry::DescribeScriptClass(ScriptRuntime::ClassBuilder<GUILayoutEntry>& b)
{
    b.Name("DivivUvozev", "GUILayoutEntry")
        .Field("minWidth", &GUILayoutEntry::minWidth)
        .Field("maxWidth", &GUILayoutEntry::maxWidth)
        .Field("minHeight", &GUILayoutEntry::minHeight)
        .Field("maxHeight", &GUILayoutEntry::maxHeight)
        .Field("rect", &GUILayoutEntry::rect)
        .Field("stretchWidth", &GUILayoutEntry::stretchWidth)
        .Field("stretchHeight", &GUILayoutEntry::stretchHeight)
        .Field("m_Style", &GUILayoutEntry::m_Style, ScriptRuntime::kFieldPrivate)
        .StaticField("indent", &GUILayoutEntry::indent);
}
} // namespace DivivUvozev
