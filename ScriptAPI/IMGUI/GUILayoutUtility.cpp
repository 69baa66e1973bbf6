/*
 * Records layout requests as a tree during a Layout event, measures and places that tree, and
 * hands its rects back in later passes. Begin and BeginWindow choose a stored cache and copy its
 * references into the one working cache. BeginLayoutGroup and EndLayoutGroup move the working
 * topLevel down and up the tree with the help of the group stack, so the two must be paired.
 * DoGetRect adds to or reads from that innermost group. Layout starts at topLevel, so it belongs
 * after the opened groups are closed.
 */
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptAPI/IMGUI/GUILayoutEntry.h"
#include <cmath>
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/New.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUIUtility.h"
#include "ScriptAPI/IMGUI/GUIWordWrapSizer.h"
#include "ScriptAPI/IMGUI/IMGUIInternalCalls.h"
#include "ScriptAPI/Input/Screen.h"

namespace DivivUvozev
{
namespace
{
InternalCall<Rect(int32_t)> s_GetWindowRect{"DivivUvozev.GUILayoutUtility::Internal_GetWindowRect(System.Int32)"};
InternalCall<void(int32_t, Rect*)> s_MoveWindow{
    "DivivUvozev.GUILayoutUtility::INTERNAL_CALL_Internal_MoveWindow(System.Int32,DivivUvozev.Rect&)"};
InternalCallSlot* const kGUILayoutUtilitySlots[] = {&s_GetWindowRect, &s_MoveWindow};

// Lo when v is below it, else hi when v is above it, else v.
float ClampSize(float v, float lo, float hi)
{
    if (v < lo)
        return lo;
    if (v > hi)
        return hi;
    return v;
}

// Refers to the innermost open group at the time of the call; opening or closing a group makes
// another one current, so fetch it again afterwards.
GUILayoutGroup& CurrentGroup() { return *GUILayoutUtility::current()->topLevel; }
} // namespace

InternalCallList GUILayoutUtilityInternalCalls() { return kGUILayoutUtilitySlots; }

GUILayoutUtility::LayoutCache::LayoutCache()
    : topLevel(MakeRef<GUILayoutGroup>()), layoutGroups(MakeRef<DivivUvozevInternal::GenericStack>()), windows(MakeRef<GUILayoutGroup>())
{
    // The root lies at the bottom of the stack, so closing an outermost group finds it again as
    // the parent.
    layoutGroups->Push(topLevel);
}

void GUILayoutUtility::LayoutCache::DescribeScriptClass(ScriptRuntime::ClassBuilder<LayoutCache>& b)
{
    b.Name("DivivUvozev", "GUILayoutUtility/LayoutCache")
        .Field("topLevel", &LayoutCache::topLevel)
        .Field("layoutGroups", &LayoutCache::layoutGroups)
        .Field("windows", &LayoutCache::windows);
}

void GUILayoutUtility::ResetStatics()
{
    s_StoredLayouts.clear();
    s_StoredWindows.clear();
    s_Current = nullptr;
    s_SpaceStyle = nullptr;
    kDummyRect = GUILayoutEntry::kDummyRect;
}

const Ref<GUILayoutUtility::LayoutCache>& GUILayoutUtility::current()
{
    if (!s_Current.Get())
        s_Current = MakeRef<LayoutCache>();
    return s_Current;
}

bool GUILayoutUtility::IsLayoutEvent() { return Event::CurrentOrRaise().type() == EventType::Layout; }

void GUILayoutUtility::CopyIntoCurrent(const LayoutCache& cache)
{
    LayoutCache& working = *current();
    // Only references are copied: the stack and the trees are shared with the stored cache. The
    // topLevel reference is the working cache's own, so BeginLayoutGroup can move it while the
    // stored one keeps pointing at the root.
    working.topLevel = cache.topLevel;
    working.layoutGroups = cache.layoutGroups;
    working.windows = cache.windows;
}

Ref<GUILayoutUtility::LayoutCache> GUILayoutUtility::SelectIDList(int32_t instanceID, bool isWindow)
{
    // Owners and windows have separate maps, so the same number can serve as an ID in both.
    auto& stored = isWindow ? s_StoredWindows : s_StoredLayouts;
    Ref<LayoutCache>& cache = stored[instanceID];
    if (!cache.Get())
        cache = MakeRef<LayoutCache>();
    CopyIntoCurrent(*cache);
    return cache;
}

// A Layout event drops the previous tree and opens a new root.
void GUILayoutUtility::StartTree(const Ref<LayoutCache>& cache, Ref<GUILayoutGroup> root)
{
    cache->topLevel = root;
    cache->layoutGroups->Clear();
    cache->layoutGroups->Push(root);
    cache->windows = MakeRef<GUILayoutGroup>();
    // SelectIDList has already copied the previous tree, so the new references must be copied
    // again or recording would go on in the old one.
    CopyIntoCurrent(*cache);
}

void GUILayoutUtility::Begin(int32_t instanceID)
{
    Ref<LayoutCache> cache = SelectIDList(instanceID, false);
    if (IsLayoutEvent())
        StartTree(cache, MakeRef<GUILayoutGroup>());
    else
        CopyIntoCurrent(*cache);
}

void GUILayoutUtility::BeginWindow(int32_t windowID, const Ref<GUIStyle>& style, const GUILayoutOptions& options)
{
    Ref<LayoutCache> cache = SelectIDList(windowID, true);
    if (!IsLayoutEvent())
    {
        CopyIntoCurrent(*cache);
        return;
    }
    auto root = MakeRef<GUILayoutGroup>();
    root->set_style(style);
    // An ID other than -1 is how Layout recognises a window's root.
    root->windowID = windowID;
    if (!options.IsNull())
        root->ApplyOptions(options);
    StartTree(cache, std::move(root));
}

void GUILayoutUtility::Layout()
{
    GUILayoutGroup& root = CurrentGroup();
    if (root.windowID != -1)
    {
        // BeginWindow leaves isWindow false, so this sizes the root by its own limits, without
        // asking the engine for a window rect.
        LayoutSingleGroup(current()->topLevel);
        LayoutFreeGroup(current()->windows);
        return;
    }
    // The screen size when it is strictly the smaller, else the root's maximum.
    auto cut = [](float screen, float maximum) { return screen < maximum ? screen : maximum; };
    // Width must be settled before heights are measured, since the height of wrapped text depends
    // on it. On a screen 1920 wide, a root with maximum 300 gets 300 and one with maximum 2500
    // gets 1920.
    root.CalcWidth();
    root.SetHorizontal(0, cut(float(Screen::width()), root.maxWidth));
    root.CalcHeight();
    root.SetVertical(0, cut(float(Screen::height()), root.maxHeight));
    LayoutFreeGroup(current()->windows);
}

void GUILayoutUtility::LayoutFromEditorWindow()
{
    GUILayoutGroup& root = CurrentGroup();
    root.CalcWidth();
    // Unlike in Layout, the root gets the full screen size even when its maximum is smaller.
    root.SetHorizontal(0, float(Screen::width()));
    root.CalcHeight();
    root.SetVertical(0, float(Screen::height()));
    LayoutFreeGroup(current()->windows);
}

void GUILayoutUtility::LayoutFreeGroup(const Ref<GUILayoutGroup>& toplevel)
{
    for (const Ref<GUILayoutEntry>& entry : toplevel->entries)
        LayoutSingleGroup(CastTo<GUILayoutGroup>(entry));
    toplevel->ResetCursor();
}

void GUILayoutUtility::LayoutSingleGroup(const Ref<GUILayoutGroup>& group)
{
    GUILayoutGroup& g = *group;
    if (!g.isWindow)
    {
        // CalcWidth replaces the limits with measured ones, so the earlier ones are kept for the
        // clamp. With limits 100 and 200, a measured maximum of 350 gives 200 and one of 60 gives
        // 100.
        const float minWidth = g.minWidth, maxWidth = g.maxWidth;
        g.CalcWidth();
        g.SetHorizontal(g.rect.x(), ClampSize(g.maxWidth, minWidth, maxWidth));
        const float minHeight = g.minHeight, maxHeight = g.maxHeight;
        g.CalcHeight();
        g.SetVertical(g.rect.y(), ClampSize(g.maxHeight, minHeight, maxHeight));
        return;
    }
    g.CalcWidth();
    const Rect r = Internal_GetWindowRect(g.windowID);
    // Here the clamp uses the limits just measured: a window 50 wide whose content needs 80
    // becomes 80 wide, and the last call hands the resulting rect back to the engine.
    g.SetHorizontal(r.x(), ClampSize(r.width(), g.minWidth, g.maxWidth));
    g.CalcHeight();
    g.SetVertical(r.y(), ClampSize(r.height(), g.minHeight, g.maxHeight));
    Internal_MoveWindow(g.windowID, g.rect);
}

Ref<GUILayoutGroup> GUILayoutUtility::CreateGUILayoutGroupInstanceOfType(System::Type* layoutType)
{
    ScriptRuntime::Class* klass = layoutType ? layoutType->Described() : nullptr;
    // A null type, an unrelated class and a class without a create function all end in the same
    // exception, which also makes the cast at the end valid.
    if (!klass || !klass->IsSubclassOf(ScriptRuntime::ClassOf<GUILayoutGroup>()) || !klass->create)
        ScriptRuntime::Raise<System::ArgumentException>("LayoutType needs to be of type GUILayoutGroup");
    Ref<System::Object> made(klass->create(), ScriptRuntime::kAdopt);
    ScriptRuntime::RunScriptConstructors(*made);
    return Ref<GUILayoutGroup>(static_cast<GUILayoutGroup*>(made.Get()));
}

Ref<GUILayoutGroup> GUILayoutUtility::BeginLayoutGroup(const Ref<GUIStyle>& style, const GUILayoutOptions& options,
                                                       System::Type* layoutType)
{
    const EventType type = Event::CurrentOrRaise().type();
    Ref<GUILayoutGroup> group;
    // A Used event also records a fresh group, so it neither needs a match in the tree nor moves
    // the parent's cursor.
    if (type == EventType::Layout || type == EventType::Used)
    {
        group = CreateGUILayoutGroupInstanceOfType(layoutType);
        group->set_style(style);
        if (!options.IsNull())
            group->ApplyOptions(options);
        CurrentGroup().Add(group);
    }
    else
    {
        group = As<GUILayoutGroup>(CurrentGroup().GetNext());
        // The entry at this position is not a group, so the calls of this pass differ from those
        // of the Layout pass.
        if (!group.Get())
            ScriptRuntime::Raise<System::ArgumentException>(std::string("GUILayout: Mismatched LayoutGroup.") + EventTypeName(type));
        group->ResetCursor();
    }
    current()->layoutGroups->Push(group);
    current()->topLevel = group;
    return group;
}

void GUILayoutUtility::EndLayoutGroup()
{
    Event::CurrentOrRaise();
    LayoutCache& working = *current();
    // Pop removes the closing group and Peek then shows its parent, which becomes the target of
    // further requests.
    working.layoutGroups->Pop();
    working.topLevel = CastTo<GUILayoutGroup>(working.layoutGroups->Peek());
}

Rect GUILayoutUtility::DoGetRect(const Ref<GUIContent>& content, const Ref<GUIStyle>& style, const GUILayoutOptions& options)
{
    GUIUtility::CheckOnGUI();
    const EventType type = Event::CurrentOrRaise().type();
    if (type == EventType::Layout)
    {
        // Wrapped text has no height until its width is known, so the sizer takes the content for
        // later measuring.
        if (style->isHeightDependantOnWidth())
            CurrentGroup().Add(MakeRef<GUIWordWrapSizer>(style, content, options));
        else
        {
            // Otherwise minimum and maximum are equal: a size of 40 by 16 is recorded as 40, 40,
            // 16, 16.
            const Vector2 size = style->CalcSize(content);
            CurrentGroup().Add(MakeRef<GUILayoutEntry>(size.x, size.x, size.y, size.y, style, options));
        }
        return kDummyRect;
    }
    // No entry is read, so the cursor stays where it is.
    if (type == EventType::Used)
        return kDummyRect;
    return CurrentGroup().GetNext()->rect;
}

Rect GUILayoutUtility::DoGetRect(float minWidth, float maxWidth, float minHeight, float maxHeight, const Ref<GUIStyle>& style,
                                 const GUILayoutOptions& options)
{
    const EventType type = Event::CurrentOrRaise().type();
    if (type == EventType::Layout)
    {
        CurrentGroup().Add(MakeRef<GUILayoutEntry>(GUILayoutEntry::SaneLimit(minWidth), GUILayoutEntry::SaneLimit(maxWidth), GUILayoutEntry::SaneLimit(minHeight), GUILayoutEntry::SaneLimit(maxHeight),
                                                   style, options));
        return kDummyRect;
    }
    if (type == EventType::Used)
        return kDummyRect;
    return CurrentGroup().GetNext()->rect;
}

const Ref<GUIStyle>& GUILayoutUtility::spaceStyle()
{
    if (!s_SpaceStyle.Get())
        s_SpaceStyle = MakeRef<GUIStyle>();
    // Set on each call, so a change of this setting through the returned reference does not last.
    s_SpaceStyle->set_stretchWidth(false);
    return s_SpaceStyle;
}

Rect GUILayoutUtility::Internal_GetWindowRect(int32_t windowID) { return s_GetWindowRect(windowID); }

void GUILayoutUtility::Internal_MoveWindow(int32_t windowID, Rect r) { s_MoveWindow(windowID, &r); }

void GUILayoutUtility::DescribeScriptClass(ScriptRuntime::ClassBuilder<GUILayoutUtility>& b)
{
    b.Name("DivivUvozev", "GUILayoutUtility")
        .Method<&GUILayoutUtility::Begin>("Begin")
        .Method<&GUILayoutUtility::Layout>("Layout")
        .Method<&GUILayoutUtility::LayoutFromEditorWindow>("LayoutFromEditorWindow")
        .StaticField("kDummyRect", &GUILayoutUtility::kDummyRect, ScriptRuntime::kFieldPrivate)
        .StaticField("s_SpaceStyle", &GUILayoutUtility::s_SpaceStyle, ScriptRuntime::kFieldPrivate);
}
} // namespace DivivUvozev
