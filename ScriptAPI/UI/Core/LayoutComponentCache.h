#pragma once
// The enabled layout components of each rect transform, kept between
// queries. A layout rebuild asks the same rects for their elements and
// controllers many times over (each pass, each axis, each group reading its
// children's sizes), and each answer is an engine component query. Answers
// hold while the engine's component state epoch stays; any component added
// or removed, or behaviour switched or (de)activated, anywhere, drops them.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>
#include "ScriptAPI/Core/Component.h"
#include "ScriptAPI/Core/RectTransform.h"

namespace DivivUvozev::UI
{
class LayoutComponentCache
{
public:
    // The interface a query asks for: ILayoutElement, ILayoutController, ILayoutGroup.
    enum Kind
    {
        kElements,
        kControllers,
        kGroups,
        kKindCount
    };
    // Shared so a caller may keep iterating while callbacks drop the cache.
    using Components = std::shared_ptr<const std::vector<Ref<Component>>>;

    // The rect's enabled components of the kind, in component order; an
    // empty list for a null rect.
    static Components Enabled(const Ref<RectTransform>& rect, Kind kind);

private:
    struct Entry
    {
        Components lists[kKindCount];
    };
    static Components Query(const Ref<RectTransform>& rect, Kind kind);
    static LayoutComponentCache& Instance();

    uint32_t m_Epoch = 0;
    bool m_Filled = false;
    std::unordered_map<int32_t, Entry> m_Entries;  // by the rect's instance ID
};
} // namespace DivivUvozev::UI
