#include "ScriptAPI/UI/Core/LayoutUtility.h"
#include <array>
#include <limits>
#include <utility>
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/UI/Core/LayoutComponentCache.h"
#include "ScriptAPI/UI/Core/LayoutPreference.h"

namespace DivivUvozev::UI
{
namespace
{
float MinWidthOf(ILayoutElement& e) { return e.minWidth(); }
float FlexibleWidthOf(ILayoutElement& e) { return e.flexibleWidth(); }
float MinHeightOf(ILayoutElement& e) { return e.minHeight(); }
float FlexibleHeightOf(ILayoutElement& e) { return e.flexibleHeight(); }

// Each property asked of every enabled element in one pass, in component
// order and property order; a property is not asked of an element whose
// priority is below its winner's. read(k, element) answers property k; a
// lambda inlines to the element's own virtual call where a table of
// function pointers adds a second jump.
template <size_t N, class Read>
std::array<Candidate, N> ScanLayoutProperties(const LayoutComponentCache::Components& components, Read read, float defaultValue)
{
    std::array<Candidate, N> best;
    for (Candidate& candidate : best)
        candidate.value = defaultValue;
    for (const LayoutComponent& component : *components)
    {
        ILayoutElement* layoutComp = component.element;
        if (!layoutComp)
            continue;
        const int32_t priority = layoutComp->layoutPriority();
        // Unrolled, in property order: each k a constant, so read(k, ...)
        // is the one virtual call.
        [&]<size_t... K>(std::index_sequence<K...>) {
            ((priority >= best[K].priority ? best[K].Offer(read(K, *layoutComp), priority, layoutComp) : void()), ...);
        }(std::make_index_sequence<N>());
    }
    return best;
}

template <size_t N, class Read>
std::array<Candidate, N> ScanLayoutProperties(const Ref<RectTransform>& rect, Read read, float defaultValue)
{
    return ScanLayoutProperties<N>(LayoutComponentCache::Enabled(rect, LayoutComponentCache::kElements), read, defaultValue);
}

// Out of line, so the one-element path keeps a small frame.
template <class Read>
[[gnu::noinline]] float ScanPreferred(const LayoutComponentCache::Components& components, Read read)
{
    const std::array<Candidate, 2> best = ScanLayoutProperties<2>(components, read, 0);
    return Mathf::Max(best[0].value, best[1].value);
}

template <int Axis>
LayoutUtility::Sizes SizesOf(const Ref<RectTransform>& rect)
{
    auto read = [](size_t k, ILayoutElement& e) {
        if constexpr (Axis == 0)
            return k == 0 ? e.minWidth() : k == 1 ? e.preferredWidth() : e.flexibleWidth();
        else
            return k == 0 ? e.minHeight() : k == 1 ? e.preferredHeight() : e.flexibleHeight();
    };
    const std::array<Candidate, 3> best = ScanLayoutProperties<3>(rect, read, 0);
    return {best[0].value, Mathf::Max(best[0].value, best[1].value), best[2].value};
}
} // namespace

// A null rect has no elements, so every size is zero.
LayoutUtility::Sizes LayoutUtility::GetSizes(const Ref<RectTransform>& rect, int axis)
{
    return axis == 0 ? SizesOf<0>(rect) : SizesOf<1>(rect);
}

float LayoutUtility::GetMinSize(const Ref<RectTransform>& rect, int axis)
{
    return axis == 0 ? GetMinWidth(rect) : GetMinHeight(rect);
}

// Through the cache's look-up: a lone element is asked as the scan would
// ask it, without the scan's loop and candidate arrays.
template <int Axis>
float LayoutPreference<Axis>::Ask(const Ref<RectTransform>& rect)
{
    const LayoutComponentCache::Components components = LayoutComponentCache::Enabled(rect, LayoutComponentCache::kElements);
    if (components->size() == 1)
        if (ILayoutElement* element = (*components)[0].element) [[likely]]
            return AskAlone(*element);
    return ScanPreferred(components, [](size_t k, ILayoutElement& e) { return Read(k, e); });
}
template struct LayoutPreference<0>;
template struct LayoutPreference<1>;

float LayoutUtility::GetFlexibleSize(const Ref<RectTransform>& rect, int axis)
{
    return axis == 0 ? GetFlexibleWidth(rect) : GetFlexibleHeight(rect);
}

float LayoutUtility::GetMinWidth(const Ref<RectTransform>& rect) { return GetLayoutProperty(rect, &MinWidthOf, 0); }

float LayoutUtility::GetPreferredWidth(const Ref<RectTransform>& rect) { return GetPreferredSize(rect, 0); }

float LayoutUtility::GetFlexibleWidth(const Ref<RectTransform>& rect) { return GetLayoutProperty(rect, &FlexibleWidthOf, 0); }

float LayoutUtility::GetMinHeight(const Ref<RectTransform>& rect) { return GetLayoutProperty(rect, &MinHeightOf, 0); }

float LayoutUtility::GetPreferredHeight(const Ref<RectTransform>& rect) { return GetPreferredSize(rect, 1); }

float LayoutUtility::GetFlexibleHeight(const Ref<RectTransform>& rect) { return GetLayoutProperty(rect, &FlexibleHeightOf, 0); }

float LayoutUtility::GetLayoutProperty(const Ref<RectTransform>& rect, Property property, float defaultValue)
{
    ILayoutElement* source = nullptr;
    return GetLayoutProperty(rect, property, defaultValue, source);
}

float LayoutUtility::GetLayoutProperty(const Ref<RectTransform>& rect, Property property, float defaultValue, ILayoutElement*& source)
{
    source = nullptr;
    if (rect == nullptr)
        return 0;
    auto read = [property](size_t, ILayoutElement& e) { return property(e); };
    const Candidate best = ScanLayoutProperties<1>(rect, read, defaultValue)[0];
    source = best.source;
    return best.value;
}
} // namespace DivivUvozev::UI
