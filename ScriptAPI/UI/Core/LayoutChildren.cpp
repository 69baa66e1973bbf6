#include "ScriptAPI/UI/Core/LayoutChildren.h"
#include "ScriptAPI/Core/ComponentActiveInHierarchy.h"
#include "ScriptAPI/UI/Core/LayoutComponentCache.h"

namespace DivivUvozev::UI
{
// The child list comes from the layout cache, kept while the hierarchy
// holds, so a rebuild makes no script object per child.
void CollectLayoutChildren(const Ref<RectTransform>& rect, std::vector<Ref<RectTransform>>& children)
{
    children.clear();
    const LayoutComponentCache::Children all = LayoutComponentCache::ChildRects(rect);
    for (const Ref<RectTransform>& child : *all)
    {
        if (!child.Get() || !IsGameObjectActiveInHierarchy(*child))
            continue;
        ILayoutIgnorer* ignorer = LayoutComponentCache::FirstIgnorer(child);
        if (ignorer && ignorer->ignoreLayout())
            continue;
        children.push_back(child);
    }
}
} // namespace DivivUvozev::UI
