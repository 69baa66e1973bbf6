#pragma once
// DivivUvozev.GUIScrollGroup: the group behind a layout scroll view. It
// measures its content without limits, reports itself to its parent as
// small (32 at most unless options say otherwise), lays the content out at
// the content's own size when the room is too small, and tells the scroll
// view the scrolled area (clientWidth, clientHeight). Scrollbars take their
// room from the content.
#include "ScriptAPI/IMGUI/GUILayoutGroup.h"

namespace DivivUvozev
{
class GUIScrollGroup : public GUILayoutGroup
{
public:
    void CalcWidth() override;
    void CalcHeight() override;
    void SetHorizontal(float x, float width) override;
    void SetVertical(float y, float height) override;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GUIScrollGroup>& b);

    float calcMinWidth = 0;
    float calcMaxWidth = 0;
    float calcMinHeight = 0;
    float calcMaxHeight = 0;
    float clientWidth = 0;
    float clientHeight = 0;
    bool allowHorizontalScroll = true;
    bool allowVerticalScroll = true;
    bool needsHorizontalScrollbar = false;
    bool needsVerticalScrollbar = false;
    Ref<GUIStyle> horizontalScrollbar;
    Ref<GUIStyle> verticalScrollbar;

private:
    float HorizontalScrollbarRoom();
    float VerticalScrollbarRoom();
};
} // namespace DivivUvozev
