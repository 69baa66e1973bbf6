#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptAPI/IMGUI/Event.h"

namespace DivivUvozev
{
GUILayoutUtility::LayoutCache::LayoutCache()
    : topLevel(MakeRef<GUILayoutGroup>()), layoutGroups(MakeRef<GUILayoutGroupStack>()), windows(MakeRef<GUILayoutGroup>())
{
    layoutGroups->Push(topLevel);
}

const Ref<GUILayoutUtility::LayoutCache>& GUILayoutUtility::current()
{
    if (!s_Current)
        s_Current = MakeRef<LayoutCache>();
    return s_Current;
}

void GUILayoutUtility::CopyIntoCurrent(const LayoutCache& cache)
{
    LayoutCache& working = *current();
    working.topLevel = cache.topLevel;
    working.layoutGroups = cache.layoutGroups;
    working.windows = cache.windows;
}

Ref<GUILayoutUtility::LayoutCache> GUILayoutUtility::SelectIDList(int32_t instanceID, bool isWindow)
{
    auto& stored = isWindow ? s_StoredWindows : s_StoredLayouts;
    Ref<LayoutCache>& cache = stored[instanceID];
    if (!cache)
        cache = MakeRef<LayoutCache>();
    CopyIntoCurrent(*cache);
    return cache;
}

// A Layout event drops the previous tree and opens a new root.
void GUILayoutUtility::StartTree(const Ref<LayoutCache>& cache)
{
    cache->topLevel = MakeRef<GUILayoutGroup>();
    cache->layoutGroups->Clear();
    cache->layoutGroups->Push(cache->topLevel);
    cache->windows = MakeRef<GUILayoutGroup>();
    CopyIntoCurrent(*cache);
}

void GUILayoutUtility::Begin(int32_t instanceID)
{
    Ref<LayoutCache> cache = SelectIDList(instanceID, false);
    // Before the engine has handed in any event there is nothing to lay out.
    const Ref<Event> event = Event::current();
    if (event && event->type() == EventType::Layout)
        StartTree(cache);
    else
        CopyIntoCurrent(*cache);
}

// Measuring and placing belong to the layout entries; a tree without
// entries has nothing to place.
void GUILayoutUtility::Layout() {}
void GUILayoutUtility::LayoutFromEditorWindow() {}

void GUILayoutUtility::DescribeScriptClass(ScriptRuntime::ClassBuilder<GUILayoutUtility>& b)
{
    b.Name("DivivUvozev", "GUILayoutUtility")
        .Method<&GUILayoutUtility::Begin>("Begin")
        .Method<&GUILayoutUtility::Layout>("Layout")
        .Method<&GUILayoutUtility::LayoutFromEditorWindow>("LayoutFromEditorWindow");
}
} // namespace DivivUvozev
