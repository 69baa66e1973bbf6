#pragma once
// DivivUvozev.GUILayoutUtility: automatic layout over two kinds of pass.
// In a Layout event every request records an entry or a group in the tree
// of the current layout cache (one per GUI owner, one per window) and gets
// the dummy rect; at the end of that pass the tree is measured and placed
// once. Every other pass asks again in the same order and takes the rect
// recorded at the same place of the tree.
#include <unordered_map>
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/TypeObject.h"
#include "ScriptAPI/IMGUI/GUILayoutGroup.h"
#include "ScriptAPI/IMGUI/GenericStack.h"

namespace DivivUvozev
{
class GUILayoutUtility : public System::Object
{
public:
    class LayoutCache : public System::Object
    {
    public:
        LayoutCache();
        static void DescribeScriptClass(ScriptRuntime::ClassBuilder<LayoutCache>& b);

        Ref<GUILayoutGroup> topLevel;  // the root; in `current` the innermost open group
        Ref<DivivUvozevInternal::GenericStack> layoutGroups;
        Ref<GUILayoutGroup> windows;
    };

    // Finds or makes the cache of an owner or window and makes it current.
    static Ref<LayoutCache> SelectIDList(int32_t instanceID, bool isWindow);
    // Starts a pass for a GUI owner: a Layout event records a new tree.
    static void Begin(int32_t instanceID);
    // Starts a pass inside a window; the window's root takes the style and options.
    static void BeginWindow(int32_t windowID, const Ref<GUIStyle>& style, const GUILayoutOptions& options);
    // Places the current tree at the end of a Layout event: an owner's root
    // at 0, 0 no larger than its content or the screen, a window's within its limits.
    static void Layout();
    static void LayoutFromEditorWindow();
    static void LayoutFreeGroup(const Ref<GUILayoutGroup>& toplevel);
    static void LayoutSingleGroup(const Ref<GUILayoutGroup>& group);

    // Opens a group of the class layoutType (GUILayoutGroup or derived).
    static Ref<GUILayoutGroup> BeginLayoutGroup(const Ref<GUIStyle>& style, const GUILayoutOptions& options, System::Type* layoutType);
    static void EndLayoutGroup();
    static Ref<GUILayoutGroup> CreateGUILayoutGroupInstanceOfType(System::Type* layoutType);

    static Rect GetRect(const Ref<GUIContent>& content, const Ref<GUIStyle>& style) { return DoGetRect(content, style, nullptr); }
    static Rect GetRect(const Ref<GUIContent>& content, const Ref<GUIStyle>& style, const GUILayoutOptions& options)
    {
        return DoGetRect(content, style, options);
    }
    static Rect GetRect(float width, float height) { return DoGetRect(width, width, height, height, GUIStyle::none(), nullptr); }
    static Rect GetRect(float width, float height, const Ref<GUIStyle>& style, const GUILayoutOptions& options)
    {
        return DoGetRect(width, width, height, height, style, options);
    }
    static Rect DoGetRect(const Ref<GUIContent>& content, const Ref<GUIStyle>& style, const GUILayoutOptions& options);
    static Rect DoGetRect(float minWidth, float maxWidth, float minHeight, float maxHeight, const Ref<GUIStyle>& style,
                          const GUILayoutOptions& options);

    // The style of spaces, recognised by identity; never stretches in width.
    static const Ref<GUIStyle>& spaceStyle();

    // The window's rect as the engine holds it, (0, 0, 0, 0) for none.
    static Rect Internal_GetWindowRect(int32_t windowID);
    // Stores r as the window's rect when it differs.
    static void Internal_MoveWindow(int32_t windowID, Rect r);

    static const Ref<LayoutCache>& current();

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<GUILayoutUtility>& b);
    // No stored layouts, no current cache, the dummy rectangle and space style as first made.
    static void ResetStatics();

    static inline Rect kDummyRect{0, 0, 1, 1};
    static inline Ref<GUIStyle> s_SpaceStyle;

private:
    static void StartTree(const Ref<LayoutCache>& cache, Ref<GUILayoutGroup> root);
    static void CopyIntoCurrent(const LayoutCache& cache);
    static bool IsLayoutEvent();

    static inline std::unordered_map<int32_t, Ref<LayoutCache>> s_StoredLayouts;
    static inline std::unordered_map<int32_t, Ref<LayoutCache>> s_StoredWindows;
    static inline Ref<LayoutCache> s_Current;
};
} // namespace DivivUvozev
