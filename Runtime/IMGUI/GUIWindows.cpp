/*
 * Keeps a GUI state's windows between events and runs their script functions with the settings
 * captured at declaration. RouteEventToWindows goes first and gives input to one target window,
 * DoWindow then records declarations while OnGUI code runs, and DoWindowsAfterOnGUI lays out or
 * repaints. Layout ties the three together: the first clears the used flags, declarations set
 * them, the last erases ordinary windows still unset. Script references outlive Layout, so the
 * next event can be routed before its windows are declared again.
 */
#include "Runtime/IMGUI/GUIWindows.h"
#include <algorithm>
#include "Runtime/Base/Log.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingObjects.h"

namespace
{
constexpr const char* kWindowsFile = "Runtime/IMGUI/GUIWindows";
constexpr int kTwoModalWindowsLine = 145;
constexpr int kModalOverModalLine = 183;

// The right and bottom edges are outside: x 10 with width 20 takes 10 up to, but not including,
// 30, so touching rects never share a point.
bool RectContains(const Rectf& r, Vector2f p) { return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height; }

// What the window passes put back when they are done.
struct SavedGUIColors
{
    explicit SavedGUIColors(GUIState& state)
        : state(state), matrix(state.clipState.GetMatrix()), color(state.color), backgroundColor(state.backgroundColor),
          contentColor(state.contentColor), enabled(state.enabled)
    {
    }
    void Restore()
    {
        state.clipState.SetMatrix(*state.currentEvent, matrix);
        state.color = color;
        state.backgroundColor = backgroundColor;
        state.contentColor = contentColor;
        state.enabled = enabled;
    }
    GUIState& state;
    Matrix4x4f matrix;
    ColorRGBAf color, backgroundColor, contentColor;
    bool enabled;
};

// With noModalAtStart set, a modal window declared during the current event does not count yet.
bool HasModal(const GUIWindowList& list, bool noModalAtStart) { return !noModalAtStart && list.modalWindow != nullptr; }

// The first hit wins, so the list must be sorted frontmost first. The clip state is left with the
// matrix of the last window tested; callers hold a SavedGUIColors to put it back.
GUIWindow* WindowUnderMouse(GUIState& state)
{
    GUIWindowList& list = *state.windowList;
    const InputEvent& event = *state.currentEvent;
    if (list.modalWindow && RectContains(list.modalWindow->rect, event.mousePosition))
        return list.modalWindow.get();
    // Each window is tested in its own matrix, and SetMatrix adjusts the mouse position of the
    // event it is given. The copy keeps the real event unchanged.
    InputEvent copy = event;
    for (const std::unique_ptr<GUIWindow>& window : list.windows)
    {
        state.clipState.SetMatrix(copy, window->savedMatrix);
        if (RectContains(window->rect, copy.mousePosition))
            return window.get();
    }
    return nullptr;
}

// The script side runs the window's function; an exception it lets out is dropped.
void CallWindowDelegate(GUIWindow& window)
{
    MonoManager* manager = GetMonoManagerIfExists();
    if (!manager || manager->GetCommonClasses().guiCallWindowDelegate.IsEmpty())
        return;
    ScriptingInvocation call(manager->GetCommonClasses().guiCallWindowDelegate);
    // The arguments go by position, so their order and kinds must match the script method's
    // parameters.
    call.arguments.AddObject(window.function.Get());
    call.arguments.AddInt(window.id);
    call.arguments.AddObject(window.skin.Get());
    call.arguments.AddInt(window.forceRect ? 1 : 0);
    call.arguments.AddFloat(window.rect.width);
    call.arguments.AddFloat(window.rect.height);
    call.arguments.AddObject(window.style.Get());
    call.logException = false;
    ScriptingExceptionRef exception;
    call.InvokeWithException(&exception);
}

// A window whose references were released and that was not declared since has no function, and is
// skipped.
void RunWindow(GUIState& state, GUIWindow& window)
{
    if (window.function.IsSet())
        window.OnGUI(state);
}
} // namespace

void GUIWindowScriptReference::Set(ScriptingObjectPtr object)
{
    Release();
    if (object)
        m_Handle = ScriptingGCHandleNew(object);
}

void GUIWindowScriptReference::Release()
{
    if (m_Handle != 0)
        ScriptingGCHandleFree(m_Handle);
    // Zeroing the handle makes a second Release harmless, such as the destructor's after an
    // explicit one.
    m_Handle = 0;
}

ScriptingObjectPtr GUIWindowScriptReference::Get() const { return m_Handle != 0 ? ScriptingGCHandleGetTarget(m_Handle) : nullptr; }

void GUIWindow::ReleaseScriptReferences()
{
    function.Release();
    skin.Release();
    style.Release();
    // Cleared along with style, so OnGUI cannot draw through a record whose script owner is no
    // longer held.
    styleRecord = nullptr;
}

// Puts back the focus display, the control list and the clip depth, but leaves colours, enabled
// flag and matrix as the window's own.
void GUIWindow::OnGUI(GUIState& state)
{
    InputEvent& event = *state.currentEvent;
    state.color = savedColor;
    state.backgroundColor = savedBackgroundColor;
    state.contentColor = savedContentColor;
    state.enabled = savedEnabled;
    // Has to come before the hit test below, since rect is in the coordinates of the window's
    // matrix.
    state.clipState.SetMatrix(event, savedMatrix);
    const bool repaint = event.type == InputEvent::kRepaint;
    const bool mouseInside = RectContains(rect, event.mousePosition);
    if (repaint && mouseInside)
        state.mouseUsed = true;
    const bool focused = state.windowList && state.windowList->focusedWindow == id;
    const bool focusShown = state.keyboardFocusShown;
    state.keyboardFocusShown = focusShown && focused;
    // The frame is drawn before the clip is pushed, so it lies under the content and uses the same
    // coordinates as rect. Focus is passed as the "on" argument, so a focused window shows its
    // style's on look.
    if (styleRecord && style.IsSet() && repaint)
        styleRecord->Draw(rect, GUIContent::Fill(titleText, titleTooltip, titleImage), mouseInside, false, focused, false);
    // With depth 1 here, the push makes 2; a function that leaves two clips open makes 4, and the
    // loop below pops three.
    const std::size_t clipDepth = state.clipState.GetStack().size();
    state.clipState.Push(event, rect, Vector2f{0, 0}, Vector2f{0, 0}, false);
    // BeginOnGUI switches to the window's own control IDs; the caller's list is put back after
    // EndOnGUI so its controls go on with theirs.
    ControlIDList* const callerList = state.controlList;
    state.BeginOnGUI(controlIDs);
    state.keyboardFocusShown = focused;
    CallWindowDelegate(*this);
    state.EndOnGUI();
    state.controlList = callerList;
    // A function that raised may leave clips of its own open: all go with the window's.
    while (state.clipState.GetStack().size() > clipDepth)
        state.clipState.Pop(*state.currentEvent);
    state.keyboardFocusShown = focusShown;
}

GUIWindow* GUIWindowList::Find(int id) const
{
    for (const std::unique_ptr<GUIWindow>& window : windows)
        if (window->id == id)
            return window.get();
    return modalWindow && modalWindow->id == id ? modalWindow.get() : nullptr;
}

// Orders 0, 1, 2 with the last set to -1 sort to -1, 0, 1 and are renumbered 0, 1, 2. Being
// stable, the sort keeps several new windows at -1 in declaration order. Only the owning pointers
// move, so a GUIWindow pointer stays valid.
void GUIWindowList::Sort()
{
    if (!windows.empty())
    {
        std::stable_sort(windows.begin(), windows.end(), [](const auto& a, const auto& b) { return a->order < b->order; });
        int order = 0;
        for (const std::unique_ptr<GUIWindow>& window : windows)
            window->order = order++;
    }
    needsSort = false;
}

Rectf DoWindow(GUIState& state, const GUIWindowDeclaration& d)
{
    if (!state.windowList)
        state.windowList = new GUIWindowList();
    GUIWindowList& list = *state.windowList;
    GUIWindow* window = list.Find(d.id);
    if (window && d.modal && window != list.modalWindow.get())
    {
        if (!list.modalWindow)
        {
            auto found = std::find_if(list.windows.begin(), list.windows.end(), [&](const auto& w) { return w.get() == window; });
            // An ordinary window now declared modal changes owner but not address, so window stays
            // valid. The emptied entry must be erased, because loops over the list dereference
            // their entries.
            list.modalWindow = std::move(*found);
            list.windows.erase(found);
            list.needsSort = true;
        }
        else
            LogAt("Attempting to show modal windows at once; the newer windows will not be modal", {kModalOverModalLine, kWindowsFile});
    }
    if (!window)
    {
        if (d.modal && list.modalWindow)
        {
            // The refused window is not recorded; the caller gets its own rect back.
            LogAt("You cannot show two modal windows at once", {kTwoModalWindowsLine, kWindowsFile});
            return d.rect;
        }
        auto made = std::make_unique<GUIWindow>();
        made->id = d.id;
        window = made.get();
        if (d.modal)
            list.modalWindow = std::move(made);
        else
        {
            list.windows.push_back(std::move(made));
            list.needsSort = true;
        }
    }
    // A rect set by MoveWindow wins over one declaration. If it put x at 50 and the script still
    // declares 10, this call answers 50; the next takes the declared rect again.
    if (window->moved)
        window->moved = false;
    else
        window->rect = d.rect;
    // Copied because the declaration only borrows its characters, while the window is drawn later.
    window->titleText = std::u16string(d.titleText);
    window->titleTooltip = std::u16string(d.titleTooltip);
    window->titleImage = d.titleImage;
    window->function.Set(d.function);
    window->style.Set(d.style);
    window->skin.Set(d.skin);
    window->styleRecord = d.style ? d.styleRecord : nullptr;
    window->used = true;
    window->savedEnabled = state.enabled;
    window->savedColor = state.color;
    window->savedBackgroundColor = state.backgroundColor;
    window->savedContentColor = state.contentColor;
    window->savedMatrix = state.clipState.GetMatrix();
    window->forceRect = d.forceRect;
    return window->rect;
}

Rectf GetWindowRect(const GUIState& state, int id)
{
    const GUIWindow* window = state.windowList ? state.windowList->Find(id) : nullptr;
    return window ? window->rect : Rectf{};
}

void MoveWindow(GUIState& state, int id, const Rectf& rect)
{
    GUIWindow* window = state.windowList ? state.windowList->Find(id) : nullptr;
    // An equal rect leaves moved unset, so the next declaration's rect still applies.
    if (!window || window->rect == rect)
        return;
    window->rect = rect;
    window->moved = true;
}

void FocusWindow(GUIState& state, int id)
{
    if (!state.windowList)
        return;
    GUIWindow* window = state.windowList->Find(id);
    // An ID without a window clears the focus too.
    state.windowList->focusedWindow = window ? id : -1;
    if (window)
        BringWindowToFront(state, id);
}

void BringWindowToFront(GUIState& state, int id)
{
    GUIWindow* window = state.windowList ? state.windowList->Find(id) : nullptr;
    if (!window || window == state.windowList->modalWindow.get())
        return;
    // Below the numbers Sort hands out, which start at 0. The modal window has no place in this
    // order and was turned away above.
    window->order = -1;
    state.windowList->Sort();
}

void BringWindowToBack(GUIState& state, int id)
{
    GUIWindow* window = state.windowList ? state.windowList->Find(id) : nullptr;
    if (!window || window == state.windowList->modalWindow.get())
        return;
    // Past the last number: with three windows at 0 to 2 this is 4, and Sort renumbers it to 2.
    window->order = int(state.windowList->windows.size()) + 1;
    state.windowList->Sort();
}

void RouteEventToWindows(GUIState& state, bool openClip, bool noModalAtStart)
{
    if (!state.windowList)
        return;
    GUIWindowList& list = *state.windowList;
    SavedGUIColors saved(state);
    InputEvent& event = *state.currentEvent;
    if (openClip)
        state.clipState.Begin(event);
    // WindowUnderMouse relies on depth order, so pending changes are sorted in before the event is
    // matched.
    if (list.needsSort)
        list.Sort();
    // Kept because running the window can change the event's type, for instance to kUsed.
    const int type = event.type;
    const bool modal = HasModal(list, noModalAtStart);
    GUIWindow* target = nullptr;
    switch (type)
    {
    case InputEvent::kMouseDown:
        // A press that hits no window leaves none focused.
        list.focusedWindow = -1;
        target = modal ? list.modalWindow.get() : WindowUnderMouse(state);
        if (target)
        {
            target->order = -1;
            list.focusedWindow = target->id;
            list.Sort();
        }
        break;
    case InputEvent::kMouseUp:
    case InputEvent::kMouseMove:
    case InputEvent::kMouseDrag:
        // While a control is held, the focused window keeps getting the drag and the release even
        // when the mouse has left it.
        if (modal)
            target = list.modalWindow.get();
        else if (state.GetHotControl() != 0)
            target = list.Find(list.focusedWindow);
        else
            target = WindowUnderMouse(state);
        break;
    case InputEvent::kScrollWheel:
    case InputEvent::kDragUpdated:
    case InputEvent::kDragPerform:
    case InputEvent::kDragExited:
        target = modal ? list.modalWindow.get() : WindowUnderMouse(state);
        break;
    case InputEvent::kRepaint:
        // Nothing is drawn here. This only decides hover for the controls outside the windows,
        // which get none under a window or beside a modal one.
        state.controlState->hoverAllowed = WindowUnderMouse(state) == nullptr && !modal;
        break;
    case InputEvent::kLayout:
        for (const std::unique_ptr<GUIWindow>& window : list.windows)
            window->used = false;
        if (!noModalAtStart && list.modalWindow)
            list.modalWindow->used = false;
        break;
    default:
        target = modal ? list.modalWindow.get() : list.Find(list.focusedWindow);
        break;
    }
    if (target)
        RunWindow(state, *target);
    if (modal)
    {
        // Judged after the window has run: a release that lets go of the modal window's control
        // leaves hot control 0 and is hidden from the OnGUI code. If a control is still held, the
        // event passes on.
        const bool pointer = type == InputEvent::kMouseUp || type == InputEvent::kMouseMove || type == InputEvent::kMouseDrag;
        if (type == InputEvent::kMouseDown || type == InputEvent::kScrollWheel || (pointer && state.GetHotControl() == 0))
            event.type = InputEvent::kIgnore;
    }
    saved.Restore();
    if (openClip)
        state.clipState.End(event);
}

void DoWindowsAfterOnGUI(GUIState& state, bool noModalAtStart)
{
    if (!state.windowList)
        return;
    GUIWindowList& list = *state.windowList;
    SavedGUIColors saved(state);
    const int type = state.currentEvent->type;
    if (type == InputEvent::kRepaint)
    {
        GUIWindow* target = list.modalWindow ? list.modalWindow.get() : WindowUnderMouse(state);
        // Back to front, so the frontmost window is drawn last and ends on top.
        for (auto window = list.windows.rbegin(); window != list.windows.rend(); ++window)
        {
            state.controlState->hoverAllowed = window->get() == target && !list.modalWindow;
            RunWindow(state, **window);
        }
        state.controlState->hoverAllowed = !HasModal(list, noModalAtStart);
    }
    else if (type == InputEvent::kLayout)
    {
        // Going backwards, an erase shifts only entries already visited.
        for (std::size_t i = list.windows.size(); i-- > 0;)
            if (!list.windows[i]->used)
            {
                list.windows.erase(list.windows.begin() + std::ptrdiff_t(i));
                list.needsSort = true;
            }
        if (!noModalAtStart && list.modalWindow && !list.modalWindow->used)
            list.modalWindow.reset();
        if (std::none_of(list.windows.begin(), list.windows.end(), [&](const auto& w) { return w->id == list.focusedWindow; }))
            list.focusedWindow = -1;
        if (list.needsSort)
            list.Sort();
        if (HasModal(list, noModalAtStart))
            RunWindow(state, *list.modalWindow);
        for (std::size_t i = 0; i < list.windows.size(); ++i)
            RunWindow(state, *list.windows[i]);
    }
    saved.Restore();
    // A modal window present at the start is not drawn in this pass; RepaintModalWindow still
    // needs its references and releases them itself.
    if (type != InputEvent::kLayout && (noModalAtStart || !list.modalWindow))
        ReleaseAllWindowScriptReferences(list);
}

// Meant to come after DoWindowsAfterOnGUI, so that the modal window is painted over the others.
// Other non-Layout events only release the references.
void RepaintModalWindow(GUIState& state)
{
    if (!state.windowList)
        return;
    GUIWindowList& list = *state.windowList;
    const int type = state.currentEvent->type;
    if (type == InputEvent::kRepaint)
    {
        state.controlState->hoverAllowed = true;
        if (list.modalWindow)
            RunWindow(state, *list.modalWindow);
    }
    if (type != InputEvent::kLayout)
        ReleaseAllWindowScriptReferences(list);
}

GUIWindow* FindFocusedWindow(GUIState& state)
{
    return state.windowList ? state.windowList->Find(state.windowList->focusedWindow) : nullptr;
}

void ReleaseAllWindowScriptReferences(GUIWindowList& list)
{
    for (const std::unique_ptr<GUIWindow>& window : list.windows)
        window->ReleaseScriptReferences();
    if (list.modalWindow)
        list.modalWindow->ReleaseScriptReferences();
}
