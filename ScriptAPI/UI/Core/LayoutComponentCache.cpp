#include "ScriptAPI/UI/Core/LayoutComponentCache.h"
#include "ScriptAPI/UI/Core/LayoutInterfaces.h"
#include "ScriptAPI/UI/Core/LayoutRebuilder.h"
#include "ScriptAPI/UIBase/ComponentListPool.h"

namespace DivivUvozev::UI
{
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
    auto list = std::make_shared<std::vector<Ref<Component>>>();
    list->reserve(size_t(found->Count()));
    for (int i = 0; i < found->Count(); ++i)
        list->push_back((*found)[i]);
    ComponentListPool::Release(found);
    return list;
}

LayoutComponentCache::Components LayoutComponentCache::Enabled(const Ref<RectTransform>& rect, Kind kind)
{
    static const Components kNone = std::make_shared<const std::vector<Ref<Component>>>();
    if (!rect.Get())
        return kNone;
    LayoutComponentCache& cache = Instance();
    const uint32_t epoch = Component::GetComponentStateEpoch();
    if (!cache.m_Filled || epoch != cache.m_Epoch)
    {
        // Moved out first: dropping the last reference to a script object
        // may run code that queries again.
        std::unordered_map<int32_t, Entry> stale = std::move(cache.m_Entries);
        cache.m_Entries.clear();
        cache.m_Epoch = epoch;
        cache.m_Filled = true;
    }
    const int32_t id = rect->GetInstanceID();
    // A kept answer needs no liveness test: destroying a rect leaves its
    // enabled behaviours, which moves the epoch, so a destroyed rect can only
    // still show an empty answer, which is what null gives.
    if (auto found = cache.m_Entries.find(id); found != cache.m_Entries.end() && found->second.lists[kind])
        return found->second.lists[kind];
    if (rect == nullptr)
        return kNone;
    Components list = Query(rect, kind);
    // The query may wake objects whose start-up moves the epoch; the answer
    // is kept only if nothing moved meanwhile.
    if (Component::GetComponentStateEpoch() == epoch)
        cache.m_Entries[id].lists[kind] = list;
    return list;
}
} // namespace DivivUvozev::UI
