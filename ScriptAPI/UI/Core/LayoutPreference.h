#pragma once
// The priority rule of the layout utility, and the preferred size of a rect
// with one kept layout element, asked where the caller stands: a group asks
// it of every child on both axes in each pass, so the call is kept out.
#include <cstdint>
#include <limits>
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/UI/Core/LayoutComponentCache.h"

namespace DivivUvozev::UI
{
// The winner so far of one property: per property the highest priority with
// a non-negative answer wins, the largest among equals.
struct Candidate
{
    float value;
    int32_t priority = std::numeric_limits<int32_t>::min();
    ILayoutElement* source = nullptr;

    // Asked only when priority is not below the winner's.
    [[gnu::always_inline]] void Offer(float prop, int32_t elementPriority, ILayoutElement* element)
    {
        if (!(prop >= 0))  // negative or NaN: no answer
            return;
        if (elementPriority > priority)
        {
            value = prop;
            priority = elementPriority;
            source = element;
        }
        else if (prop > value)
        {
            value = prop;
            source = element;
        }
    }
};

// The preferred size on one axis, never below the min: both asked, the
// flexible size not at all. Most rects have one element (a leaf's graphic
// or its own layout component); it is asked as the scan over several would
// ask it.
template <int Axis>
struct LayoutPreference
{
    static float Read(size_t k, ILayoutElement& e)
    {
        if constexpr (Axis == 0)
            return k == 0 ? e.minWidth() : e.preferredWidth();
        else
            return k == 0 ? e.minHeight() : e.preferredHeight();
    }
    [[gnu::always_inline]] static float AskAlone(ILayoutElement& element)
    {
        const int32_t priority = element.layoutPriority();
        Candidate min{0}, preferred{0};
        min.Offer(Read(0, element), priority, &element);
        preferred.Offer(Read(1, element), priority, &element);
        return Mathf::Max(min.value, preferred.value);
    }
    // Through the cache's look-up: a list not yet kept, or one of several.
    [[gnu::noinline]] static float Ask(const Ref<RectTransform>& rect);
    // The rect's lone element straight from its slot, asked under a pin: a
    // getter may drop the cache or destroy the element.
    [[gnu::always_inline]] static float Of(const Ref<RectTransform>& rect)
    {
        if (const RectTransform* r = rect.Get())
            if (ILayoutElement* alone = LayoutComponentCache::KeptAloneElement(*r)) [[likely]]
            {
                const LayoutComponentCache::Pin pin;
                return AskAlone(*alone);
            }
        return Ask(rect);
    }
};

extern template struct LayoutPreference<0>;
extern template struct LayoutPreference<1>;
} // namespace DivivUvozev::UI
