#pragma once
// DivivUvozev.GUILayoutGroup: a layout entry that holds other entries and
// stacks them one below the other (vertical, the default) or side by side.
// Measuring runs bottom-up (CalcWidth, CalcHeight), placing top-down
// (SetHorizontal, SetVertical); neighbouring margins collapse to the larger
// one, and spare room goes first evenly towards every entry's maximum and
// then to the stretching entries by weight. Later passes walk the recorded
// entries in order through GetNext.
#include <vector>
#include "ScriptAPI/IMGUI/GUILayoutEntry.h"
#include "ScriptAPI/IMGUI/RectOffset.h"

namespace DivivUvozev
{
class GUILayoutGroup : public GUILayoutEntry
{
public:
    GUILayoutGroup();

    Ref<RectOffset> margin() override { return m_Margin; }
    void ApplyOptions(const GUILayoutOptions& options) override;
    void CalcWidth() override;
    void CalcHeight() override;
    void SetHorizontal(float x, float width) override;
    void SetVertical(float y, float height) override;
    Ref<System::String> ToString() override;

    void ResetCursor() { m_Cursor = 0; }
    // The entry at the cursor, which then moves on; past the end an
    // ArgumentException naming the event being handled.
    Ref<GUILayoutEntry> GetNext();
    void Add(Ref<GUILayoutEntry> e) { entries.push_back(std::move(e)); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GUILayoutGroup>& b);

    std::vector<Ref<GUILayoutEntry>> entries;
    bool isVertical = true;
    // Places the entries as if the group stood at 0, 0 (scroll view content).
    bool resetCoords = false;
    float spacing = 0;
    bool sameSize = true;
    bool isWindow = false;
    int32_t windowID = -1;
    // Results of the last CalcWidth and CalcHeight of a group with entries.
    int32_t stretchableCountX = 100;
    int32_t stretchableCountY = 100;
    // Width options set userSpecifiedHeight and height options userSpecifiedWidth.
    bool userSpecifiedWidth = false;
    bool userSpecifiedHeight = false;
    float childMinWidth = 100;
    float childMaxWidth = 100;
    float childMinHeight = 100;
    float childMaxHeight = 100;

    struct Axis;

protected:
    void ApplyStyleSettings(const Ref<GUIStyle>& style) override;

private:
    void CalcAxis(const Axis& axis);
    void PlaceAxis(const Axis& axis, float position, float size);
    void PlaceStacked(const Axis& axis, RectOffset& padding, float position, float size);
    void PlaceSideBySide(const Axis& axis, RectOffset& padding, float position, float size);
    bool IsStyled() const;

    int32_t m_Cursor = 0;
    Ref<RectOffset> m_Margin;
};
} // namespace DivivUvozev
