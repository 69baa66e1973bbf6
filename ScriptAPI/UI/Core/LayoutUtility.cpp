#include "ScriptAPI/UI/Core/LayoutUtility.h"
#include <array>
#include <cmath>
#include <limits>
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/UI/Core/LayoutComponentCache.h"

namespace DivivUvozev::UI
{
namespace
{
float MinWidthOf(ILayoutElement& e) { return e.minWidth(); }
float FlexibleWidthOf(ILayoutElement& e) { return e.flexibleWidth(); }
float MinHeightOf(ILayoutElement& e) { return e.minHeight(); }
float FlexibleHeightOf(ILayoutElement& e) { return e.flexibleHeight(); }

// Each property asked of every enabled element in one pass: per property the
// highest priority with a non-negative answer wins, the largest among equals.
// read(k, element) answers property k; a lambda inlines to the element's
// own virtual call where a table of function pointers adds a second jump.
template <size_t N, class Read>
std::array<float, N> ScanLayoutProperties(const Ref<RectTransform>& rect, Read read, float defaultValue,
                                          std::array<ILayoutElement*, N>& sources)
{
    std::array<float, N> values;
    values.fill(defaultValue);
    sources.fill(nullptr);
    std::array<int32_t, N> maxPriority;
    maxPriority.fill(std::numeric_limits<int32_t>::min());
    const LayoutComponentCache::Components components = LayoutComponentCache::Enabled(rect, LayoutComponentCache::kElements);
    for (const LayoutComponent& component : *components)
    {
        ILayoutElement* layoutComp = component.element;
        if (!layoutComp)
            continue;
        const int32_t priority = layoutComp->layoutPriority();
        for (size_t k = 0; k < N; ++k)
        {
            if (priority < maxPriority[k])
                continue;
            const float prop = read(k, *layoutComp);
            if (prop < 0 || std::isnan(prop))
                continue;
            if (priority > maxPriority[k])
            {
                values[k] = prop;
                maxPriority[k] = priority;
                sources[k] = layoutComp;
            }
            else if (prop > values[k])
            {
                values[k] = prop;
                sources[k] = layoutComp;
            }
        }
    }
    return values;
}

// The preferred size, never below the min: both asked in one pass, the
// flexible size not at all.
float PreferredOf(const Ref<RectTransform>& rect, int axis)
{
    auto read = [axis](size_t k, ILayoutElement& e) {
        if (axis == 0)
            return k == 0 ? e.minWidth() : e.preferredWidth();
        return k == 0 ? e.minHeight() : e.preferredHeight();
    };
    std::array<ILayoutElement*, 2> sources;
    const std::array<float, 2> values = ScanLayoutProperties<2>(rect, read, 0, sources);
    return Mathf::Max(values[0], values[1]);
}
} // namespace

// A null rect has no elements, so every size is zero.
LayoutUtility::Sizes LayoutUtility::GetSizes(Ref<RectTransform> rect, int axis)
{
    auto read = [axis](size_t k, ILayoutElement& e) {
        if (axis == 0)
            return k == 0 ? e.minWidth() : k == 1 ? e.preferredWidth() : e.flexibleWidth();
        return k == 0 ? e.minHeight() : k == 1 ? e.preferredHeight() : e.flexibleHeight();
    };
    std::array<ILayoutElement*, 3> sources;
    const std::array<float, 3> values = ScanLayoutProperties<3>(rect, read, 0, sources);
    return {values[0], Mathf::Max(values[0], values[1]), values[2]};
}

float LayoutUtility::GetMinSize(Ref<RectTransform> rect, int axis)
{
    return axis == 0 ? GetMinWidth(std::move(rect)) : GetMinHeight(std::move(rect));
}

float LayoutUtility::GetPreferredSize(Ref<RectTransform> rect, int axis) { return PreferredOf(rect, axis == 0 ? 0 : 1); }

float LayoutUtility::GetFlexibleSize(Ref<RectTransform> rect, int axis)
{
    return axis == 0 ? GetFlexibleWidth(std::move(rect)) : GetFlexibleHeight(std::move(rect));
}

float LayoutUtility::GetMinWidth(Ref<RectTransform> rect) { return GetLayoutProperty(std::move(rect), &MinWidthOf, 0); }

float LayoutUtility::GetPreferredWidth(Ref<RectTransform> rect) { return PreferredOf(rect, 0); }

float LayoutUtility::GetFlexibleWidth(Ref<RectTransform> rect) { return GetLayoutProperty(std::move(rect), &FlexibleWidthOf, 0); }

float LayoutUtility::GetMinHeight(Ref<RectTransform> rect) { return GetLayoutProperty(std::move(rect), &MinHeightOf, 0); }

float LayoutUtility::GetPreferredHeight(Ref<RectTransform> rect) { return PreferredOf(rect, 1); }

float LayoutUtility::GetFlexibleHeight(Ref<RectTransform> rect) { return GetLayoutProperty(std::move(rect), &FlexibleHeightOf, 0); }

float LayoutUtility::GetLayoutProperty(Ref<RectTransform> rect, Property property, float defaultValue)
{
    ILayoutElement* source = nullptr;
    return GetLayoutProperty(std::move(rect), property, defaultValue, source);
}

float LayoutUtility::GetLayoutProperty(Ref<RectTransform> rect, Property property, float defaultValue, ILayoutElement*& source)
{
    source = nullptr;
    if (rect == nullptr)
        return 0;
    std::array<ILayoutElement*, 1> sources;
    auto read = [property](size_t, ILayoutElement& e) { return property(e); };
    const float value = ScanLayoutProperties<1>(rect, read, defaultValue, sources)[0];
    source = sources[0];
    return value;
}
} // namespace DivivUvozev::UI
