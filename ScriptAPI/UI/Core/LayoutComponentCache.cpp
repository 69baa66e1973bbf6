#include "ScriptAPI/UI/Core/LayoutComponentCache.h"
#include "ScriptAPI/UI/Core/LayoutRebuilder.h"
#include "ScriptAPI/UIBase/ComponentListPool.h"
#include <bit>

namespace DivivUvozev::UI
{
namespace
{
constexpr size_t kFirstSlotCount = 256;
}

LayoutComponentCache& LayoutComponentCache::Instance()
{
    static auto* const cache = new LayoutComponentCache();  // lives as long as the process
    return *cache;
}

LayoutComponentCache::Components LayoutComponentCache::Query(const Ref<RectTransform>& rect, Kind kind)
{
    Ref<System::Type> type = kind == kElements      ? TypeOf<ILayoutElement>()
                             : kind == kControllers ? TypeOf<ILayoutController>()
                                                    : TypeOf<ILayoutGroup>();
    Ref<System::Collections::Generic::List<Ref<Component>>> found = ComponentListPool::Get();
    rect->GetComponents(std::move(type), found);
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

size_t LayoutComponentCache::SlotOf(int32_t id) const
{
    // Fibonacci hashing: the product's top bits spread neighbouring IDs
    // over the table.
    const uint64_t product = uint64_t(uint32_t(id)) * 11400714819323198485ull;
    return size_t(product >> (64 - std::countr_zero(m_Slots.size())));
}

LayoutComponentCache::Slot* LayoutComponentCache::Find(int32_t id)
{
    if (m_Slots.empty())
        return nullptr;
    for (size_t at = SlotOf(id);; at = (at + 1) & (m_Slots.size() - 1))
    {
        Slot& slot = m_Slots[at];
        if (!slot.used)
            return nullptr;
        if (slot.id == id)
            return &slot;
    }
}

LayoutComponentCache::Entry& LayoutComponentCache::Insert(int32_t id)
{
    if (Slot* slot = Find(id))
        return slot->entry;
    if ((m_Used + 1) * 2 > m_Slots.size())
    {
        std::vector<Slot> old = std::move(m_Slots);
        m_Slots = std::vector<Slot>(old.empty() ? kFirstSlotCount : old.size() * 2);
        m_Used = 0;
        for (Slot& slot : old)
            if (slot.used)
                Insert(slot.id) = std::move(slot.entry);
    }
    size_t at = SlotOf(id);
    while (m_Slots[at].used)
        at = (at + 1) & (m_Slots.size() - 1);
    m_Slots[at].used = true;
    m_Slots[at].id = id;
    ++m_Used;
    return m_Slots[at].entry;
}

void LayoutComponentCache::DropIfStale()
{
    const uint32_t epoch = Component::GetComponentStateEpoch();
    if (m_Filled && epoch == m_Epoch)
        return;
    // Moved out first: dropping the last reference to a script object may
    // run code that queries again.
    std::vector<Slot> stale = std::move(m_Slots);
    m_Slots = std::vector<Slot>(stale.empty() ? kFirstSlotCount : stale.size());
    m_Used = 0;
    m_Epoch = epoch;
    m_Filled = true;
}

// The kept answer, or null when there is none yet.
const LayoutComponentCache::Components* LayoutComponentCache::Kept(const Ref<RectTransform>& rect, Kind kind)
{
    static const Components kNone{std::vector<LayoutComponent>()};
    if (!rect.Get())
        return &kNone;
    LayoutComponentCache& cache = Instance();
    cache.DropIfStale();
    // A kept answer needs no liveness test: destroying a rect leaves its
    // enabled behaviours, which moves the epoch, so a destroyed rect can only
    // still show an empty answer, which is what null gives.
    Slot* slot = cache.Find(rect->GetInstanceID());
    return slot && slot->entry.lists[kind] ? &slot->entry.lists[kind] : nullptr;
}

LayoutComponentCache::Components LayoutComponentCache::Fill(const Ref<RectTransform>& rect, Kind kind)
{
    if (rect == nullptr)
        return *Kept(nullptr, kind);
    const uint32_t epoch = Component::GetComponentStateEpoch();
    Components list = Query(rect, kind);
    // The query may wake objects whose start-up moves the epoch; the answer
    // is kept only if nothing moved meanwhile.
    LayoutComponentCache& cache = Instance();
    if (Component::GetComponentStateEpoch() == epoch && cache.m_Epoch == epoch)
        cache.Insert(rect->GetInstanceID()).lists[kind] = list;
    return list;
}

LayoutComponentCache::Components LayoutComponentCache::Enabled(const Ref<RectTransform>& rect, Kind kind)
{
    if (const Components* kept = Kept(rect, kind))
        return *kept;
    return Fill(rect, kind);
}

bool LayoutComponentCache::AnyEnabled(const Ref<RectTransform>& rect, Kind kind)
{
    if (const Components* kept = Kept(rect, kind))
        return !(*kept)->empty();
    return !Fill(rect, kind)->empty();
}
} // namespace DivivUvozev::UI
