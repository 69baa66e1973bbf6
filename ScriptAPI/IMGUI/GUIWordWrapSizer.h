#pragma once
// DivivUvozev.GUIWordWrapSizer: the entry of a control whose style wraps
// words. Its width limits come from the style's measure of the content; its
// height is measured again at the width the layout finally gives it. Limits
// set by options are kept.
#include "ScriptAPI/IMGUI/GUILayoutEntry.h"

namespace DivivUvozev
{
class GUIWordWrapSizer : public GUILayoutEntry
{
public:
    // A null content raises NullReferenceException.
    GUIWordWrapSizer(Ref<GUIStyle> style, const Ref<GUIContent>& content, const GUILayoutOptions& options);

    void CalcWidth() override;
    void CalcHeight() override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GUIWordWrapSizer>& b);

private:
    Ref<GUIContent> m_Content;
    float m_ForcedMinHeight = 0;
    float m_ForcedMaxHeight = 0;
};
} // namespace DivivUvozev
