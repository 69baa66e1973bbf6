/*
 * Answers layout queries about rect transforms from an open-addressed table keyed by instance ID,
 * asking the engine on a miss. Kept first empties the table if the component state epoch has
 * moved, then finds the entry by the place remembered in the rect or by a search. On a miss Fill
 * and ChildRects query, and store the answer only if the epochs it depends on stood still
 * meanwhile. Since releasing script objects can run code that re-enters the cache, an old table is
 * moved out and replaced before its contents are let go.
 */
#include "ScriptAPI/UI/Core/LayoutComponentCache.h"
#include <bit>
#include <utility>
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/UI/Core/LayoutRebuilder.h"
#include "ScriptAPI/UI/Core/LayoutSubtree.h"
#include "ScriptAPI/UIBase/ComponentListPool.h"

namespace DivivUvozev::UI
{
namespace
{
// Must be a power of two: Resize derives the mask and the shift from it, and growth by doubling
// keeps it so.
constexpr size_t kFirstSlotCount = 256;
}

LayoutComponentCache* LayoutComponentCache::s_Instance = nullptr;
// Raised before use, so the first table gets stamp 1 and 0 belongs to no table.
uint64_t LayoutComponentCache::s_LastStamp = 0;

// Made with an empty table for the epoch as it is now.
[[gnu::noinline]] void LayoutComponentCache::Create()
{
    // Set before DropAll gives the table its stamp: KeptAloneElement reads through this pointer as
    // soon as a rect's stamp matches.
    s_EpochCounter = &Component::ComponentStateEpochCounter();
    s_Instance = new LayoutComponentCache();
    s_Instance->DropAll(Component::GetComponentStateEpoch());
}

// Detached first: releasing a script object may run code that queries again,
// which then finds a new, empty cache.
void LayoutComponentCache::ResetStatics()
{
    std::unique_ptr<LayoutComponentCache> old(std::exchange(s_Instance, nullptr));
    // From here no remembered place matches, so no rect can lead into the table about to go.
    s_Stamp = kNoTable;
    Bury(std::move(old));
}

std::vector<std::shared_ptr<void>>& LayoutComponentCache::Buried()
{
    // A shared_ptr<void> remembers how to destroy what it was made from, so single lists, whole
    // tables and a whole cache can wait in one vector.
    static std::vector<std::shared_ptr<void>> buried;
    return buried;
}

// Moved out first: what is freed may run code that pins and buries again.
[[gnu::noinline]] void LayoutComponentCache::FreeBuried()
{
    std::vector<std::shared_ptr<void>> dead = std::move(Buried());
    Buried().clear();
    // Zeroed while the dead are still held; they go when the function returns, and a pin ending
    // during that sees only what was buried since.
    s_Buried = 0;
}

LayoutComponentCache::Components LayoutComponentCache::Query(const Ref<RectTransform>& rect, Kind kind)
{
    Ref<System::Type> type = kind == kElements      ? TypeOf<ILayoutElement>()
                             : kind == kControllers ? TypeOf<ILayoutController>()
                             : kind == kGroups      ? TypeOf<ILayoutGroup>()
                                                    : TypeOf<ILayoutIgnorer>();
    Ref<System::Collections::Generic::List<Ref<Component>>> found = ComponentListPool::Get();
    rect->GetComponents(std::move(type), found);
    // Ignorers skip this because FirstIgnorer must also see disabled components.
    if (kind != kIgnorers)
        LayoutRebuilder::StripDisabledBehavioursFromList(*found);
    std::vector<LayoutComponent> list;
    list.reserve(size_t(found->Count()));
    for (int i = 0; i < found->Count(); ++i)
    {
        Component* component = (*found)[i].Get();
        list.push_back({(*found)[i], ScriptRuntime::CachedDynamicCast<ILayoutElement>(component),
                         ScriptRuntime::CachedDynamicCast<ILayoutController>(component),
                         ScriptRuntime::CachedDynamicCast<ILayoutSelfController>(component) != nullptr});
    }
    ComponentListPool::Release(found);
    return Components(std::move(list));
}

void LayoutComponentCache::Resize(size_t slotCount)
{
    // Old contents are lost here, so callers move out what they still need.
    m_Keys.assign(slotCount, 0);
    m_Entries = std::vector<Entry>(slotCount);
    s_Stamp = ++s_LastStamp;  // every entry may have moved
    m_Mask = slotCount - 1;
    // With 256 slots countr_zero gives 8 and the shift is 56, so SlotOf keeps the product's top 8
    // bits, 0 to 255, and the mask is 255.
    m_Shift = 64 - std::countr_zero(slotCount);
    m_Used = 0;
}

LayoutComponentCache::Entry& LayoutComponentCache::Insert(int32_t id)
{
    if (Entry* entry = Find(id))
        return *entry;
    // Keeps the table at most half used, so a probe always meets a free slot and ends. In 256
    // slots the 129th ID gives 129 * 2 = 258 and doubles the table to 512. Growth moves entries,
    // so a reference from an earlier Insert does not survive it.
    if ((m_Used + 1) * 2 > m_Keys.size())
    {
        std::vector<int32_t> oldKeys = std::move(m_Keys);
        std::vector<Entry> oldEntries = std::move(m_Entries);
        Resize(oldKeys.empty() ? kFirstSlotCount : oldKeys.size() * 2);
        for (size_t i = 0; i < oldKeys.size(); ++i)
            if (oldKeys[i] != 0)
                Insert(oldKeys[i]) = std::move(oldEntries[i]);
    }
    // Computed after any growth, which changes both shift and mask.
    size_t at = SlotOf(id);
    while (m_Keys[at] != 0)
        at = (at + 1) & m_Mask;
    m_Keys[at] = id;
    ++m_Used;
    return m_Entries[at];
}

LayoutComponentCache::Entry& LayoutComponentCache::Insert(const RectTransform& rect)
{
    Entry& entry = Insert(rect.GetInstanceID());
    Remember(rect, entry);
    return entry;
}

void LayoutComponentCache::Remember(const RectTransform& rect, const Entry& entry) const
{
    const Components& elements = entry.lists[kElements];
    // Stays null while the element list has not been kept yet, as well as when it holds none or
    // several; KeptAloneElement's caller cannot tell these apart.
    ILayoutElement* alone = elements && elements->size() == 1 ? (*elements)[0].element : nullptr;
    rect.layoutCacheSlot() = {s_Stamp, uint32_t(&entry - m_Entries.data()), alone};
}

void LayoutComponentCache::KeepList(const RectTransform& rect, Kind kind, const Components& list)
{
    Entry& entry = Insert(rect);
    // A caller under a pin may still be using an element of the old list without holding it.
    if (entry.lists[kind])
        Bury(std::move(entry.lists[kind]));
    entry.lists[kind] = list;
    // Insert wrote the slot from the old list; written again so that its lone element comes from
    // the new one.
    Remember(rect, entry);
}

// Out of line: a rect whose place is remembered needs no search.
LayoutComponentCache::Entry* LayoutComponentCache::Search(const RectTransform& rect)
{
    Entry* entry = Find(rect.GetInstanceID());
    if (entry)
        Remember(rect, *entry);
    return entry;
}

// Out of line: the look-ups that find the epoch unchanged stay small.
[[gnu::noinline]] void LayoutComponentCache::DropAll(uint32_t epoch)
{
    // Moved out first: dropping the last reference to a script object may
    // run code that queries again.
    std::vector<Entry> stale = std::move(m_Entries);
    std::vector<KeptSubtreeEntry> staleSubtrees = std::move(m_Subtrees);
    m_Subtrees.clear();
    // The slot count is carried over, so a table that had grown to 512 need not grow again. The
    // new stamp voids every remembered place.
    Resize(stale.empty() ? kFirstSlotCount : stale.size());
    s_Epoch = epoch;
    // With no pin alive Bury leaves its argument alone, and both vectors are freed on return, when
    // table and epoch are already current for any query that runs then.
    Bury(std::move(stale));
    Bury(std::move(staleSubtrees));
}

LayoutComponentCache::Components LayoutComponentCache::Fill(const Ref<RectTransform>& rect, Kind kind)
{
    if (rect == nullptr)
        return Instance().m_NoComponents;
    const uint32_t epoch = Component::GetComponentStateEpoch();
    Components list = Query(rect, kind);
    // The query may wake objects whose start-up moves the epoch; the answer
    // is kept only if nothing moved meanwhile.
    LayoutComponentCache& cache = Instance();
    // An ID of 0 would read as a free slot in the keys, so such a rect gets its answer but nothing
    // is kept for it.
    if (Component::GetComponentStateEpoch() == epoch && s_Epoch == epoch && rect->GetInstanceID() != 0)
        cache.KeepList(*rect, kind, list);
    return list;
}

bool LayoutComponentCache::AnyEnabled(const Ref<RectTransform>& rect, Kind kind)
{
    if (rect.Get())
        if (Entry* entry = Kept(*rect); entry && entry->lists[kind])
            return !entry->lists[kind]->empty();
    return !Fill(rect, kind)->empty();
}

namespace
{
ILayoutIgnorer* FirstOf(const LayoutComponentCache::Components::Items& ignorers)
{
    // Cast here because LayoutComponent stores no ignorer pointer.
    return ignorers.empty() ? nullptr : ScriptRuntime::CachedDynamicCast<ILayoutIgnorer>(ignorers[0].component.Get());
}
} // namespace

// A kept list is read in place: no script code runs while it is read.
ILayoutIgnorer* LayoutComponentCache::FirstIgnorer(const Ref<RectTransform>& rect)
{
    if (rect.Get())
        if (Entry* entry = Kept(*rect); entry && entry->lists[kIgnorers]) [[likely]]
            return FirstOf(*entry->lists[kIgnorers]);
    // Holds the list while it is read, since Fill may not have kept it.
    const Components ignorers = Fill(rect, kIgnorers);
    return FirstOf(*ignorers);
}

LayoutComponentCache::Children LayoutComponentCache::QueryChildren(const Ref<RectTransform>& rect)
{
    const TransformChildList& list = TransformChildList::Of(rect.Get());
    std::vector<Ref<RectTransform>> children;
    children.reserve(size_t(list.Count()));
    // Nulls are added too, so positions match the transform's child list; LayoutChild::at counts
    // on that when a walk resumes after a child.
    for (int32_t i = 0; i < list.Count(); ++i)
        children.emplace_back(ScriptAs<RectTransform>(list[i]));
    return Children(std::move(children));
}

LayoutComponentCache::Children LayoutComponentCache::ChildRects(const Ref<RectTransform>& rect)
{
    uint32_t readAt = 0;
    return ChildRects(rect, readAt);
}

LayoutComponentCache::Children LayoutComponentCache::ChildRects(const Ref<RectTransform>& rect, uint32_t& readAt)
{
    const uint32_t hierarchy = Transform::GetHierarchyEpoch();
    // Taken before the read. If reading moves the epoch from 7 to 8, the caller gets 7 with the
    // list and can tell it is out of date.
    readAt = hierarchy;
    if (!rect.Get())
        return Instance().m_NoChildren;
    if (Entry* entry = Kept(*rect); entry && entry->children && entry->childrenEpoch == hierarchy)
        return entry->children;
    const uint32_t epoch = Component::GetComponentStateEpoch();
    Children children = QueryChildren(rect);
    // Kept only if making the children's script objects changed nothing.
    LayoutComponentCache& cache = Instance();
    if (Transform::GetHierarchyEpoch() == hierarchy && Component::GetComponentStateEpoch() == epoch && s_Epoch == epoch &&
        rect->GetInstanceID() != 0)
    {
        // Looked up afresh: the query may have run code that grew or replaced the table, leaving
        // the earlier entry pointer dangling.
        Entry& entry = cache.Insert(*rect);
        entry.children = children;
        entry.childrenEpoch = hierarchy;
    }
    return children;
}

LayoutComponentCache::LayoutChildren LayoutComponentCache::KeptLayoutChildren(const RectTransform& rect)
{
    // The copy returned shares the lists by count, so a caller can go on iterating when an
    // ignorer's answer drops the cache.
    if (Entry* entry = Kept(rect); entry && entry->layoutChildren.candidates &&
                                   entry->layoutChildrenEpoch == Transform::GetHierarchyEpoch()) [[likely]]
        return entry->layoutChildren;
    return {};
}

void LayoutComponentCache::KeepLayoutChildren(const RectTransform& rect, uint32_t hierarchy, uint32_t components,
                                              LayoutChildren children)
{
    // Fetched before the test because making a cache sets s_Epoch.
    LayoutComponentCache& cache = Instance();
    if (rect.GetInstanceID() == 0 || s_Epoch != components || Component::GetComponentStateEpoch() != components ||
        hierarchy != Transform::GetHierarchyEpoch())
        return;
    Entry& entry = cache.Insert(rect);
    entry.layoutChildren = std::move(children);
    entry.layoutChildrenEpoch = hierarchy;
}

LayoutComponentCache::Node LayoutComponentCache::EnabledWithChildren(const Ref<RectTransform>& rect, Kind kind)
{
    Node node;
    if (rect.Get())
        if (Entry* entry = Kept(*rect); entry && entry->lists[kind])
        {
            node.components = entry->lists[kind];
            // A kept empty list is still a non-null SharedList: it counts as an answer, and the
            // children are then not read at all.
            if (!node.components->empty() && entry->children)
                if (const uint32_t now = Transform::GetHierarchyEpoch(); entry->childrenEpoch == now)
                {
                    node.children = entry->children;
                    node.childrenEpoch = now;
                }
        }
    if (!node.components)
        node.components = Fill(rect, kind);
    // Also reached when kept children were read at another hierarchy epoch; ChildRects reads them
    // again and reports its own epoch.
    if (!node.components->empty() && !node.children)
        node.children = ChildRects(rect, node.childrenEpoch);
    return node;
}

std::shared_ptr<const LayoutSubtree> LayoutComponentCache::KeptSubtree(const RectTransform& root, Kind kind)
{
    Kept(root);  // drops everything when the component state moved
    // Only the component state is tested on this path; a hierarchy change alone leaves the subtree
    // kept.
    for (const KeptSubtreeEntry& kept : Instance().m_Subtrees)
        if (kept.rootID == root.GetInstanceID() && kept.kind == kind)
            return kept.subtree;
    return nullptr;
}

void LayoutComponentCache::KeepSubtree(const RectTransform& root, Kind kind, std::shared_ptr<const LayoutSubtree> subtree)
{
    LayoutComponentCache& cache = Instance();
    if (root.GetInstanceID() == 0 || s_Epoch != Component::GetComponentStateEpoch())
        return;
    std::vector<KeptSubtreeEntry>& kept = cache.m_Subtrees;
    for (KeptSubtreeEntry& entry : kept)
        if (entry.rootID == root.GetInstanceID() && entry.kind == kind)
        {
            // The entry stays at its position, so eviction goes by when a root and kind were first
            // added.
            std::swap(entry.subtree, subtree);  // the old one is released on return
            return;
        }
    if (kept.size() == kKeptSubtrees)
    {
        // The 17th pair pushes out the front one, which is held here until return so that the list
        // is complete again before it is released.
        std::shared_ptr<const LayoutSubtree> oldest = std::move(kept.front().subtree);
        kept.erase(kept.begin());
        kept.push_back({root.GetInstanceID(), kind, std::move(subtree)});
        return;
    }
    kept.push_back({root.GetInstanceID(), kind, std::move(subtree)});
}
} // namespace DivivUvozev::UI
