#pragma once
// DivivUvozev.UI.LayoutUtility: the min, preferred and flexible sizes of a
// rect transform, asked of all its enabled layout elements: the highest
// priority with a non-negative answer wins, the largest answer among equals.
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/UI/Core/LayoutInterfaces.h"
#include "ScriptAPI/UI/Core/LayoutPreference.h"

namespace DivivUvozev::UI
{
class LayoutUtility
{
public:
    using Property = float (*)(ILayoutElement&);
    struct Sizes
    {
        float min = 0, preferred = 0, flexible = 0;
    };

    // Axis 0 horizontal, any other vertical.
    static float GetMinSize(const Ref<RectTransform>& rect, int axis);
    [[gnu::always_inline]] static float GetPreferredSize(const Ref<RectTransform>& rect, int axis)
    {
        return axis == 0 ? LayoutPreference<0>::Of(rect) : LayoutPreference<1>::Of(rect);
    }
    static float GetFlexibleSize(const Ref<RectTransform>& rect, int axis);
    // The three at once, from one pass over the elements.
    static Sizes GetSizes(const Ref<RectTransform>& rect, int axis);
    static float GetMinWidth(const Ref<RectTransform>& rect);
    // Never below the min width.
    static float GetPreferredWidth(const Ref<RectTransform>& rect);
    static float GetFlexibleWidth(const Ref<RectTransform>& rect);
    static float GetMinHeight(const Ref<RectTransform>& rect);
    static float GetPreferredHeight(const Ref<RectTransform>& rect);
    static float GetFlexibleHeight(const Ref<RectTransform>& rect);

    // 0 for none; defaultValue when no element answers.
    static float GetLayoutProperty(const Ref<RectTransform>& rect, Property property, float defaultValue);
    static float GetLayoutProperty(const Ref<RectTransform>& rect, Property property, float defaultValue, ILayoutElement*& source);
};
} // namespace DivivUvozev::UI
