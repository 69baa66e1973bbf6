#include "ScriptAPI/UI/Core/LayoutUtility.h"
#include <cmath>
#include <limits>
#include "ScriptAPI/Core/Behaviour.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/UI/Base/ComponentListPool.h"

namespace DivivUvozev::UI
{
namespace
{
float MinWidthOf(ILayoutElement& e) { return e.minWidth(); }
float PreferredWidthOf(ILayoutElement& e) { return e.preferredWidth(); }
float FlexibleWidthOf(ILayoutElement& e) { return e.flexibleWidth(); }
float MinHeightOf(ILayoutElement& e) { return e.minHeight(); }
float PreferredHeightOf(ILayoutElement& e) { return e.preferredHeight(); }
float FlexibleHeightOf(ILayoutElement& e) { return e.flexibleHeight(); }
} // namespace

float LayoutUtility::GetMinSize(Ref<RectTransform> rect, int axis)
{
    return axis == 0 ? GetMinWidth(std::move(rect)) : GetMinHeight(std::move(rect));
}

float LayoutUtility::GetPreferredSize(Ref<RectTransform> rect, int axis)
{
    return axis == 0 ? GetPreferredWidth(std::move(rect)) : GetPreferredHeight(std::move(rect));
}

float LayoutUtility::GetFlexibleSize(Ref<RectTransform> rect, int axis)
{
    return axis == 0 ? GetFlexibleWidth(std::move(rect)) : GetFlexibleHeight(std::move(rect));
}

float LayoutUtility::GetMinWidth(Ref<RectTransform> rect) { return GetLayoutProperty(std::move(rect), &MinWidthOf, 0); }

float LayoutUtility::GetPreferredWidth(Ref<RectTransform> rect)
{
    return Mathf::Max(GetLayoutProperty(rect, &MinWidthOf, 0), GetLayoutProperty(rect, &PreferredWidthOf, 0));
}

float LayoutUtility::GetFlexibleWidth(Ref<RectTransform> rect) { return GetLayoutProperty(std::move(rect), &FlexibleWidthOf, 0); }

float LayoutUtility::GetMinHeight(Ref<RectTransform> rect) { return GetLayoutProperty(std::move(rect), &MinHeightOf, 0); }

float LayoutUtility::GetPreferredHeight(Ref<RectTransform> rect)
{
    return Mathf::Max(GetLayoutProperty(rect, &MinHeightOf, 0), GetLayoutProperty(rect, &PreferredHeightOf, 0));
}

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
    float min = defaultValue;
    int32_t maxPriority = std::numeric_limits<int32_t>::min();
    Ref<System::Collections::Generic::List<Ref<Component>>> components = ComponentListPool::Get();
    rect->GetComponents(TypeOf<ILayoutElement>(), components);
    for (int i = 0; i < components->Count(); ++i)
    {
        Ref<Component> component = (*components)[i];
        if (Ref<Behaviour> behaviour = As<Behaviour>(component);
            behaviour.Get() && (!behaviour->enabled() || !behaviour->isActiveAndEnabled()))
            continue;
        auto* layoutComp = dynamic_cast<ILayoutElement*>(component.Get());
        if (!layoutComp)
            continue;
        int32_t priority = layoutComp->layoutPriority();
        if (priority < maxPriority)
            continue;
        float prop = property(*layoutComp);
        if (prop < 0 || std::isnan(prop))
            continue;
        if (priority > maxPriority)
        {
            min = prop;
            maxPriority = priority;
            source = layoutComp;
        }
        else if (prop > min)
        {
            min = prop;
            source = layoutComp;
        }
    }
    ComponentListPool::Release(components);
    return min;
}
} // namespace DivivUvozev::UI
