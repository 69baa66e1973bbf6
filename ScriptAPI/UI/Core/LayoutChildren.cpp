#include "ScriptAPI/UI/Core/LayoutChildren.h"
#include <cstddef>
#include "ScriptAPI/Core/ComponentActiveInHierarchy.h"
#include "ScriptAPI/UI/Core/LayoutComponentCache.h"

namespace DivivUvozev::UI
{
// The child list comes from the layout cache, kept while the hierarchy
// holds, so a rebuild makes no script object per child. The caller's list
// is overwritten in place: a rect it already holds at a position is not
// taken and released again. Whatever ends the walk (an ignorer's getter may
// throw), the list then holds just the children found so far.
void CollectLayoutChildren(const Ref<RectTransform>& rect, std::vector<Ref<RectTransform>>& children)
{
    struct Found
    {
        std::vector<Ref<RectTransform>>& list;
        size_t count = 0;
        ~Found() { list.erase(list.begin() + std::ptrdiff_t(count), list.end()); }
        void Add(const Ref<RectTransform>& child)
        {
            if (count == list.size())
                list.push_back(child);
            else if (list[count].Get() != child.Get())
                list[count] = child;
            ++count;
        }
    } found{children};
    const LayoutComponentCache::Children all = LayoutComponentCache::ChildRects(rect);
    for (const Ref<RectTransform>& child : *all)
    {
        if (!child.Get() || !IsGameObjectActiveInHierarchy(*child))
            continue;
        ILayoutIgnorer* ignorer = LayoutComponentCache::FirstIgnorer(child);
        if (ignorer && ignorer->ignoreLayout())
            continue;
        found.Add(child);
    }
}
} // namespace DivivUvozev::UI
