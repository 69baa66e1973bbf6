/*
 * Measures wrapped content in two steps, widths first and then the height at the assigned width,
 * with 0 standing for a limit that no option has set.
 */
#include "ScriptAPI/IMGUI/GUIWordWrapSizer.h"

namespace DivivUvozev
{
GUIWordWrapSizer::GUIWordWrapSizer(Ref<GUIStyle> style, const Ref<GUIContent>& content, const GUILayoutOptions& options)
    : GUILayoutEntry(0, 0, 0, 0, std::move(style)), m_Content(MakeRef<GUIContent>(content))
{
    ApplyOptions(options);
    // Saved after ApplyOptions because CalcHeight overwrites minHeight and maxHeight; without the
    // copies a second run would take a measured height for a forced one.
    m_ForcedMinHeight = minHeight;
    m_ForcedMaxHeight = maxHeight;
}

void GUIWordWrapSizer::CalcWidth()
{
    if (minWidth != 0 && maxWidth != 0)
        return;
    float measuredMin = 0, measuredMax = 0;
    style()->CalcMinMaxWidth(m_Content, measuredMin, measuredMax);
    if (minWidth == 0)
        minWidth = measuredMin;
    if (maxWidth == 0)
        maxWidth = measuredMax;
}

void GUIWordWrapSizer::CalcHeight()
{
    if (m_ForcedMinHeight != 0 && m_ForcedMaxHeight != 0)
        return;
    // rect must already have its final width here. With a forced minimum of 30, no forced maximum
    // and a measured 48, the limits become 30 and 48.
    const float height = style()->CalcHeight(m_Content, rect.width());
    minHeight = m_ForcedMinHeight != 0 ? m_ForcedMinHeight : height;
    maxHeight = m_ForcedMaxHeight != 0 ? m_ForcedMaxHeight : height;
}

void GUIWordWrapSizer::DescribeScriptClass(ScriptRuntime::ClassBuilder<GUIWordWrapSizer>& b)
{
    b.Name("DivivUvozev", "GUIWordWrapSizer")
        .Base<GUILayoutEntry>()
        .Field("m_Content", &GUIWordWrapSizer::m_Content, ScriptRuntime::kFieldPrivate)
        .Field("m_ForcedMinHeight", &GUIWordWrapSizer::m_ForcedMinHeight, ScriptRuntime::kFieldPrivate)
        .Field("m_ForcedMaxHeight", &GUIWordWrapSizer::m_ForcedMaxHeight, ScriptRuntime::kFieldPrivate);
}
} // namespace DivivUvozev
