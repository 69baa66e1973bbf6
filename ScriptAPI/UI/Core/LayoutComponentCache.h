#pragma once
// The enabled layout components of each rect transform, kept between
// queries. A layout rebuild asks the same rects for their elements and
// controllers many times over (each pass, each axis, each group reading its
// children's sizes), and each answer is an engine component query. Answers
// hold while the engine's component state epoch stays; any component added
// or removed, or behaviour switched or (de)activated, anywhere, drops them.
// The rebuild's walks over children read each rect's child list here too,
// kept while no transform anywhere changed parent or sibling order, and so
// do the groups' collections of the children they arrange.
#include <atomic>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>
#include "ScriptAPI/Core/Component.h"
#include "ScriptAPI/Core/RectTransform.h"
#include "ScriptAPI/UI/Core/LayoutInterfaces.h"

namespace DivivUvozev::UI
{
class LayoutSubtree;

// One enabled layout component with its layout interfaces, cast once when
// the answer is made (null where it does not implement one).
struct LayoutComponent
{
    Ref<Component> component;
    ILayoutElement* element = nullptr;
    ILayoutController* controller = nullptr;
    bool selfController = false;
};

// A rect's components in the order a control pass runs them: those that
// control their own rect first, then the rest, each in list order.
template <class List, class Visit>
void ForEachInControlOrder(const List& components, Visit visit)
{
    for (const LayoutComponent& component : components)
        if (component.selfController)
            visit(component);
    for (const LayoutComponent& component : components)
        if (!component.selfController)
            visit(component);
}

class LayoutComponentCache
{
public:
    // The interface a query asks for: ILayoutElement, ILayoutController,
    // ILayoutGroup; and ILayoutIgnorer, whose list keeps disabled components.
    enum Kind
    {
        kElements,
        kControllers,
        kGroups,
        kIgnorers,
        kKindCount
    };
    // A kept list, shared so a caller may keep iterating while callbacks
    // drop the cache. Counted without atomics: layout runs on the main
    // thread only, and a query is made many times per rebuild. The count and
    // the items share one block, so a look-up reaches the items in one step.
    template <class T>
    class SharedList
    {
    public:
        class alignas(8) Items
        {
        public:
            size_t size() const { return m_Count; }
            bool empty() const { return m_Count == 0; }
            const T* begin() const { return Data(); }
            const T* end() const { return Data() + m_Count; }
            const T& operator[](size_t i) const { return Data()[i]; }

        private:
            friend class SharedList;
            const T* Data() const { return reinterpret_cast<const T*>(this + 1); }
            T* Data() { return reinterpret_cast<T*>(this + 1); }
            int32_t m_Refs = 1;
            uint32_t m_Count = 0;
        };
        static_assert(alignof(T) <= alignof(Items) && sizeof(Items) % alignof(T) == 0);

        SharedList() = default;
        // Out of line: a list is built only on a cache miss, and inlined
        // into the empty answers' construction the instrumented builds' bounds
        // check warns about a copy loop it cannot see is empty.
        [[gnu::noinline]] explicit SharedList(std::vector<T> items) : m_List(new (::operator new(sizeof(Items) + items.size() * sizeof(T))) Items())
        {
            for (T& item : items)
                new (m_List->Data() + m_List->m_Count++) T(std::move(item));
        }
        SharedList(const SharedList& other) noexcept : m_List(other.m_List) { Retain(); }
        SharedList(SharedList&& other) noexcept : m_List(other.m_List) { other.m_List = nullptr; }
        SharedList& operator=(SharedList other) noexcept
        {
            std::swap(m_List, other.m_List);
            return *this;
        }
        [[gnu::always_inline]] ~SharedList() { Drop(); }

        explicit operator bool() const { return m_List != nullptr; }
        const Items& operator*() const { return *m_List; }
        const Items* operator->() const { return m_List; }

    private:
        [[gnu::always_inline]] void Retain() const
        {
            if (m_List)
                ++m_List->m_Refs;
        }
        [[gnu::always_inline]] void Drop()
        {
            if (m_List && --m_List->m_Refs == 0) [[unlikely]]
                Delete(m_List);
        }
        [[gnu::noinline]] static void Delete(Items* list)
        {
            for (uint32_t i = 0; i < list->m_Count; ++i)
                list->Data()[i].~T();
            list->~Items();
            ::operator delete(list);
        }
        Items* m_List = nullptr;
    };
    using Components = SharedList<LayoutComponent>;
    // A rect's children as rect transforms, null for a plain transform.
    using Children = SharedList<Ref<RectTransform>>;
    // A child a group may arrange: a rect active in the hierarchy, with the
    // first layout ignorer it has (its answer is asked at every collection).
    struct LayoutChild
    {
        Ref<RectTransform> rect;
        Ref<Component> ignorerComponent;
        ILayoutIgnorer* ignorer = nullptr;
        uint32_t at = 0;  // its place among all the rect's children
    };
    // A group's candidates with the child list they were read from.
    struct LayoutChildren
    {
        SharedList<LayoutChild> candidates;  // none when not kept
        Children all;
        bool anyIgnorer = false;  // whether any candidate has an ignorer to ask
    };

    // The rect's enabled components of the kind (all of them for
    // kIgnorers), in component order; an empty list for a null rect.
    [[gnu::always_inline]] static Components Enabled(const Ref<RectTransform>& rect, Kind kind)
    {
        if (rect.Get())
            if (Entry* entry = Kept(*rect); entry && entry->lists[kind]) [[likely]]
                return entry->lists[kind];
        return Fill(rect, kind);
    }
    // The rect's one enabled layout element, read through its slot without
    // a look-up while the slot is the current table's and the component
    // state has not moved; null when not, or when it has another number of
    // them (the caller then asks Enabled). Nothing holds it: ask it under a
    // Pin.
    [[gnu::always_inline]] static ILayoutElement* KeptAloneElement(const RectTransform& rect)
    {
        const RectTransform::LayoutCacheSlot& slot = rect.layoutCacheSlot();
        if (slot.stamp == s_Stamp && s_EpochCounter->load(std::memory_order_relaxed) == s_Epoch) [[likely]]
            return static_cast<ILayoutElement*>(slot.alone);
        return nullptr;
    }
    // Whether that list has any, without holding on to it.
    static bool AnyEnabled(const Ref<RectTransform>& rect, Kind kind);
    // What GetComponent(typeof(ILayoutIgnorer)) answers, enabled or not: the
    // first such component in component order, or null.
    static ILayoutIgnorer* FirstIgnorer(const Ref<RectTransform>& rect);
    // The rect's children as childCount and GetChild give them now; kept
    // while the transform hierarchy epoch stays. None for a null rect.
    static Children ChildRects(const Ref<RectTransform>& rect);
    // The same, with the hierarchy epoch the children were read at.
    static Children ChildRects(const Ref<RectTransform>& rect, uint32_t& readAt);

    // The rect's candidates kept while neither the transform hierarchy nor
    // the component state (which moves with any change of activity too)
    // moved since they were read; none otherwise. Kept only when both
    // epochs are still those the reading started at.
    static LayoutChildren KeptLayoutChildren(const RectTransform& rect);
    static void KeepLayoutChildren(const RectTransform& rect, uint32_t hierarchy, uint32_t components, LayoutChildren children);

    // A rebuild's visit of a rect: its enabled components of the kind and,
    // when there are any, its children, from one look-up, with the
    // hierarchy epoch they were read at.
    struct Node
    {
        Components components;
        Children children;
        uint32_t childrenEpoch = 0;
    };
    static Node EnabledWithChildren(const Ref<RectTransform>& rect, Kind kind);

    // The subtree last kept for the root and kind (see LayoutSubtree), if
    // any; dropped with the other answers when the component state moves.
    static std::shared_ptr<const LayoutSubtree> KeptSubtree(const RectTransform& root, Kind kind);
    static void KeepSubtree(const RectTransform& root, Kind kind, std::shared_ptr<const LayoutSubtree> subtree);

    // Drops the cache and every answer it keeps; the next query makes a new one.
    static void ResetStatics();

    // While a pin lives, kept answers the cache lets go of are buried
    // instead of released, and freed when the last pin goes: a caller that
    // reached an element through KeptElements without holding its list may
    // go on asking it while its getters drop the cache or destroy it.
    class Pin
    {
    public:
        [[gnu::always_inline]] Pin() noexcept { ++s_Pins; }
        [[gnu::always_inline]] ~Pin()
        {
            if (--s_Pins == 0 && s_Buried != 0) [[unlikely]]
                FreeBuried();
        }
        Pin(const Pin&) = delete;
        Pin& operator=(const Pin&) = delete;
    };

private:
    struct Entry
    {
        Components lists[kKindCount];
        Children children;
        uint32_t childrenEpoch = 0;  // the hierarchy epoch children were read at
        LayoutChildren layoutChildren;
        uint32_t layoutChildrenEpoch = 0;
    };
    static Components Query(const Ref<RectTransform>& rect, Kind kind);
    static Children QueryChildren(const Ref<RectTransform>& rect);
    [[gnu::always_inline]] static LayoutComponentCache& Instance()
    {
        if (!s_Instance) [[unlikely]]
            Create();
        return *s_Instance;
    }
    static void Create();
    // The rect's entry, null when it has none yet; drops every entry first
    // when the component state epoch moved. A kept answer needs no liveness
    // test: destroying a rect leaves its enabled behaviours, which moves the
    // epoch, so a destroyed rect can only still show an empty answer, which
    // is what null gives.
    [[gnu::always_inline]] static Entry* Kept(const RectTransform& rect)
    {
        LayoutComponentCache& cache = Instance();
        const uint32_t epoch = Component::GetComponentStateEpoch();
        if (epoch != s_Epoch) [[unlikely]]
            cache.DropAll(epoch);
        return cache.Find(rect);
    }
    static Components Fill(const Ref<RectTransform>& rect, Kind kind);

    void DropAll(uint32_t epoch);
    // The rect's entry through the place it remembers, while the table
    // has not moved since; else searched by ID, and the place remembered.
    [[gnu::always_inline]] Entry* Find(const RectTransform& rect)
    {
        const RectTransform::LayoutCacheSlot& slot = rect.layoutCacheSlot();
        if (slot.stamp == s_Stamp) [[likely]]
        {
            Entry* entry = &m_Entries[slot.place];
            if (!entry)
                __builtin_unreachable();  // lets callers drop their null test on this path
            return entry;
        }
        return Search(rect);
    }
    Entry* Search(const RectTransform& rect);
    [[gnu::always_inline]] Entry* Find(int32_t id)
    {
        if (m_Keys.empty() || id == 0) [[unlikely]]
            return nullptr;
        for (size_t at = SlotOf(id);; at = (at + 1) & m_Mask)
        {
            if (m_Keys[at] == id)
                return &m_Entries[at];
            if (m_Keys[at] == 0)
                return nullptr;
        }
    }
    // id is not 0.
    Entry& Insert(int32_t id);
    // The same for the rect's ID, remembering the place in the rect.
    Entry& Insert(const RectTransform& rect);
    // The rect's slot pointing at its entry.
    void Remember(const RectTransform& rect, const Entry& entry) const;
    // Keeps the rect's answer for the kind.
    void KeepList(const RectTransform& rect, Kind kind, const Components& list);
    size_t SlotOf(int32_t id) const { return size_t((uint64_t(uint32_t(id)) * kFibonacci) >> m_Shift); }
    void Resize(size_t slotCount);

    // Fibonacci hashing: the product's top bits spread neighbouring IDs over the table.
    static constexpr uint64_t kFibonacci = 11400714819323198485ull;
    static LayoutComponentCache* s_Instance;

    // Keeps `dead` until the last pin goes when one lives; else lets it go now.
    template <class T>
    static void Bury(T&& dead)
    {
        if (s_Pins == 0)
            return;
        Buried().push_back(std::make_shared<std::decay_t<T>>(std::forward<T>(dead)));
        s_Buried = Buried().size();
    }
    static std::vector<std::shared_ptr<void>>& Buried();
    static void FreeBuried();
    static inline uint32_t s_Pins = 0;
    static inline size_t s_Buried = 0;

    struct KeptSubtreeEntry
    {
        int32_t rootID = 0;
        Kind kind = kElements;
        std::shared_ptr<const LayoutSubtree> subtree;
    };
    static constexpr size_t kKeptSubtrees = 16;  // the most recently read

    // Every table layout gets a stamp of its own, never 0 and never reused
    // (not even by a new cache), so a rect's remembered place is trusted
    // only for the table it was written for. The current table's are
    // statics (there is one cache), so a look-up reaches them in one step.
    static uint64_t s_LastStamp;
    static constexpr uint64_t kNoTable = ~uint64_t(0);  // no cache: matches no slot
    static inline uint64_t s_Stamp = kNoTable;
    static inline uint32_t s_Epoch = 0;  // the component state epoch the entries were read at; set at creation
    static inline const std::atomic<uint32_t>* s_EpochCounter = nullptr;  // set at creation
    // What a null rect answers.
    const Components m_NoComponents{std::vector<LayoutComponent>()};
    const Children m_NoChildren{std::vector<Ref<RectTransform>>()};
    std::vector<KeptSubtreeEntry> m_Subtrees;
    // Open addressing keyed by the rect's instance ID (0 marks a free slot);
    // the keys apart from the entries, so a probe stays in a few cache lines.
    std::vector<int32_t> m_Keys;  // a power of two in size, at most half used
    std::vector<Entry> m_Entries;
    size_t m_Mask = 0;            // slot count - 1
    int m_Shift = 64;           // 64 - log2(slot count)
    size_t m_Used = 0;
};
} // namespace DivivUvozev::UI
