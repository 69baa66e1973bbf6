#pragma once
// The enabled layout components of each rect transform, kept between
// queries. A layout rebuild asks the same rects for their elements and
// controllers many times over (each pass, each axis, each group reading its
// children's sizes), and each answer is an engine component query. Answers
// hold while the engine's component state epoch stays; any component added
// or removed, or behaviour switched or (de)activated, anywhere, drops them.
#include <cstdint>
#include <utility>
#include <vector>
#include "ScriptAPI/Core/Component.h"
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/UI/Core/LayoutInterfaces.h"

namespace DivivUvozev::UI
{
// One enabled layout component with its layout interfaces, cast once when
// the answer is made (null where it does not implement one).
struct LayoutComponent
{
    Ref<Component> component;
    ILayoutElement* element = nullptr;
    ILayoutController* controller = nullptr;
    bool selfController = false;
};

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
    // A kept list, shared so a caller may keep iterating while callbacks
    // drop the cache. Counted without atomics: layout runs on the main
    // thread only, and a query is made many times per rebuild.
    class Components
    {
    public:
        Components() = default;
        explicit Components(std::vector<LayoutComponent> items) : m_List(new List{1, std::move(items)}) {}
        Components(const Components& other) noexcept : m_List(other.m_List) { Retain(); }
        Components(Components&& other) noexcept : m_List(other.m_List) { other.m_List = nullptr; }
        Components& operator=(Components other) noexcept
        {
            std::swap(m_List, other.m_List);
            return *this;
        }
        ~Components() { Drop(); }

        explicit operator bool() const { return m_List != nullptr; }
        const std::vector<LayoutComponent>& operator*() const { return m_List->items; }
        const std::vector<LayoutComponent>* operator->() const { return &m_List->items; }

    private:
        struct List
        {
            int32_t refs;
            std::vector<LayoutComponent> items;
        };
        void Retain() const
        {
            if (m_List)
                ++m_List->refs;
        }
        void Drop()
        {
            if (m_List && --m_List->refs == 0)
                delete m_List;
        }
        List* m_List = nullptr;
    };

    // The rect's enabled components of the kind, in component order; an
    // empty list for a null rect.
    static Components Enabled(const Ref<RectTransform>& rect, Kind kind);
    // Whether that list has any, without holding on to it.
    static bool AnyEnabled(const Ref<RectTransform>& rect, Kind kind);

private:
    struct Entry
    {
        Components lists[kKindCount];
    };
    // An open-addressed slot keyed by the rect's instance ID.
    struct Slot
    {
        int32_t id = 0;
        bool used = false;
        Entry entry;
    };
    static Components Query(const Ref<RectTransform>& rect, Kind kind);
    static LayoutComponentCache& Instance();
    static const Components* Kept(const Ref<RectTransform>& rect, Kind kind);
    static Components Fill(const Ref<RectTransform>& rect, Kind kind);

    void DropIfStale();
    Slot* Find(int32_t id);
    Entry& Insert(int32_t id);
    size_t SlotOf(int32_t id) const;

    uint32_t m_Epoch = 0;
    bool m_Filled = false;
    std::vector<Slot> m_Slots;  // a power of two in size, at most half used
    size_t m_Used = 0;
};
} // namespace DivivUvozev::UI
