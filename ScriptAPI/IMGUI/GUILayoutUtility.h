#pragma once
// DivivUvozev.GUILayoutUtility: the layout cache of each GUI owner (keyed by
// its instance ID) and of each window, and the working cache every layout
// call goes through. A Layout event starts a new tree for the owner; other
// events reuse the tree the last Layout event recorded.
#include <unordered_map>
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/IMGUI/GUILayoutGroup.h"

namespace DivivUvozev
{
class GUILayoutUtility : public System::Object
{
public:
    class LayoutCache : public System::Object
    {
    public:
        LayoutCache();
        Ref<GUILayoutGroup> topLevel;  // the root; in `current` the innermost open group
        Ref<GUILayoutGroupStack> layoutGroups;
        Ref<GUILayoutGroup> windows;
    };

    // Finds or makes the cache of an owner or window and makes it current.
    static Ref<LayoutCache> SelectIDList(int32_t instanceID, bool isWindow);
    static void Begin(int32_t instanceID);
    // Places the current tree at the end of a Layout event.
    static void Layout();
    static void LayoutFromEditorWindow();

    static const Ref<LayoutCache>& current();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GUILayoutUtility>& b);

private:
    static void StartTree(const Ref<LayoutCache>& cache);
    static void CopyIntoCurrent(const LayoutCache& cache);

    static inline std::unordered_map<int32_t, Ref<LayoutCache>> s_StoredLayouts;
    static inline std::unordered_map<int32_t, Ref<LayoutCache>> s_StoredWindows;
    static inline Ref<LayoutCache> s_Current;
};
} // namespace DivivUvozev
