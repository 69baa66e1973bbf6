#include "ScriptAPI/UI/Core/LayoutChildren.h"
#include <algorithm>
#include <cstddef>
#include "ScriptAPI/Core/ComponentActiveInHierarchy.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/UI/Core/LayoutComponentCache.h"

namespace DivivUvozev::UI
{
namespace
{
using LayoutChild = LayoutComponentCache::LayoutChild;

// The caller's list, overwritten in place: a rect it already holds at a
// position is not taken and released again. Whatever ends the walk (an
// ignorer's getter may throw), the list then holds just the children found
// so far.
struct Found
{
    std::vector<Ref<RectTransform>>& list;
    size_t count = 0;
    ~Found() { list.erase(list.begin() + std::ptrdiff_t(count), list.end()); }
    [[gnu::always_inline]] void Add(const Ref<RectTransform>& child)
    {
        if (count < list.size() && list[count].Get() == child.Get()) [[likely]]
            ++count;
        else
            Put(child);
    }
    // Every candidate, none asked: a list already holding them is only read.
    void AddAll(const LayoutComponentCache::SharedList<LayoutChild>::Items& candidates)
    {
        const size_t have = std::min(list.size() - count, candidates.size());
        Ref<RectTransform>* out = list.data() + count;
        size_t i = 0;
        for (; i < have; ++i)
            if (out[i].Get() != candidates[i].rect.Get()) [[unlikely]]
                out[i] = candidates[i].rect;
        count += have;
        for (; i < candidates.size(); ++i)
            Put(candidates[i].rect);
    }
    [[gnu::noinline]] void Put(const Ref<RectTransform>& child)
    {
        if (count == list.size())
            list.push_back(child);
        else
            list[count] = child;
        ++count;
    }
};

bool Epochs(uint32_t hierarchy, uint32_t components)
{
    return Transform::GetHierarchyEpoch() == hierarchy && Component::GetComponentStateEpoch() == components;
}

// Asking each child from `first` on: its activity, its first ignorer and
// that ignorer's answer. The candidates go into `kept` when given.
void CollectFrom(const LayoutComponentCache::Children& all, size_t first, Found& found, std::vector<LayoutChild>* kept)
{
    for (size_t i = first; i < all->size(); ++i)
    {
        const Ref<RectTransform>& child = (*all)[i];
        if (!child.Get() || !IsGameObjectActiveInHierarchy(*child))
            continue;
        ILayoutIgnorer* ignorer = LayoutComponentCache::FirstIgnorer(child);
        if (kept)
            kept->push_back({child, ignorer ? Ref<Component>(dynamic_cast<Component*>(ignorer)) : nullptr, ignorer, uint32_t(i)});
        if (ignorer && ignorer->ignoreLayout())
            continue;
        found.Add(child);
    }
}
} // namespace

// The children's activity and ignorers are engine answers that hold while
// neither the hierarchy nor the component state moves, so they are read
// once and kept; the ignorers' answers are script calls, asked every time.
// Once a call moves either state, the rest is asked child by child, as a
// walk that never kept anything.
void CollectLayoutChildren(const Ref<RectTransform>& rect, std::vector<Ref<RectTransform>>& children)
{
    Found found{children};
    if (!rect.Get())
        return;
    const uint32_t hierarchy = Transform::GetHierarchyEpoch();
    const uint32_t components = Component::GetComponentStateEpoch();
    if (LayoutComponentCache::LayoutChildren kept = LayoutComponentCache::KeptLayoutChildren(*rect); kept.candidates)
    {
        if (!kept.anyIgnorer) [[likely]]
        {
            found.AddAll(*kept.candidates);
            return;
        }
        for (const LayoutChild& child : *kept.candidates)
        {
            if (child.ignorer)
            {
                const bool ignored = child.ignorer->ignoreLayout();
                if (!ignored)
                    found.Add(child.rect);
                if (!Epochs(hierarchy, components)) [[unlikely]]
                {
                    CollectFrom(kept.all, child.at + 1, found, nullptr);
                    return;
                }
                continue;
            }
            found.Add(child.rect);
        }
        return;
    }
    uint32_t readAt = 0;
    LayoutComponentCache::LayoutChildren fresh{{}, LayoutComponentCache::ChildRects(rect, readAt)};
    std::vector<LayoutChild> candidates;
    CollectFrom(fresh.all, 0, found, &candidates);
    if (readAt == hierarchy && Epochs(hierarchy, components))
    {
        for (const LayoutChild& candidate : candidates)
            fresh.anyIgnorer |= candidate.ignorer != nullptr;
        fresh.candidates = LayoutComponentCache::SharedList<LayoutChild>(std::move(candidates));
        LayoutComponentCache::KeepLayoutChildren(*rect, hierarchy, components, std::move(fresh));
    }
}
} // namespace DivivUvozev::UI
