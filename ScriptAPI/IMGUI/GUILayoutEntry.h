#pragma once
// DivivUvozev.GUILayoutEntry: one rectangle that automatic layout sizes and
// places. It keeps the limits its rect request and options asked for, the
// style whose margins part it from its neighbours and its stretch weights;
// the layout gives it `rect`. Widths are measured and placed before heights
// (CalcWidth, SetHorizontal, CalcHeight, SetVertical), so a height may
// depend on an assigned width.
#include <limits>
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"
#include "ScriptAPI/IMGUI/GUILayoutOption.h"
#include "ScriptAPI/IMGUI/GUIStyle.h"
#include "ScriptAPI/Math/Rect.h"

namespace DivivUvozev
{
class GUILayoutEntry : public System::Object
{
public:
    // A null style becomes GUIStyle.none.
    GUILayoutEntry(float minWidth, float maxWidth, float minHeight, float maxHeight, Ref<GUIStyle> style);
    // The style is taken as given (null raises NullReferenceException), then the options apply.
    GUILayoutEntry(float minWidth, float maxWidth, float minHeight, float maxHeight, Ref<GUIStyle> style,
                   const GUILayoutOptions& options);
    GUILayoutEntry() : GUILayoutEntry(0, 0, 0, 0, nullptr) {}

    const Ref<GUIStyle>& style() const { return m_Style; }
    // Stores the style, then takes its stretch settings.
    void set_style(Ref<GUIStyle> value);

    virtual Ref<RectOffset> margin();
    virtual void CalcWidth() {}
    virtual void CalcHeight() {}
    virtual void SetHorizontal(float x, float width);
    virtual void SetVertical(float y, float height);
    // Applies the options in order, then keeps every non-zero maximum at or above its minimum.
    virtual void ApplyOptions(const GUILayoutOptions& options);
    virtual Ref<System::String> ToString();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GUILayoutEntry>& b);

    float minWidth = 0;
    float maxWidth = 0;
    float minHeight = 0;
    float maxHeight = 0;
    Rect rect{0, 0, 0, 0};
    int32_t stretchWidth = 0;
    int32_t stretchHeight = 0;

    // A size limit as the layout takes it: not finite or below 0 counts as 0,
    // so no rect of a tree holds a NaN or a negative size.
    static float SaneLimit(float value) { return value > 0 && value < std::numeric_limits<float>::infinity() ? value : 0; }

    static inline const Rect kDummyRect{0, 0, 1, 1};
    // Spaces in front of each ToString line; groups raise it for their children.
    static inline int32_t indent = 0;

protected:
    // Stretch weights from the style, then stores it. The constructors run
    // this class's form; subclasses that extend it run theirs again.
    virtual void ApplyStyleSettings(const Ref<GUIStyle>& style);
    // The text of this entry alone, without children.
    std::string OwnLine();

private:
    Ref<GUIStyle> m_Style;
};
} // namespace DivivUvozev
