// GUI windows, script side: declaring them, running their functions in
// their own layout caches and skins, and dragging them.
#include "Platform/ScriptRuntime/TypeObject.h"
#include "ScriptAPI/Core/Casts.h"
#include "ScriptAPI/IMGUI/Event.h"
#include "ScriptAPI/IMGUI/GUI.h"
#include "ScriptAPI/IMGUI/GUIClip.h"
#include "ScriptAPI/IMGUI/GUILayout.h"
#include "ScriptAPI/IMGUI/GUILayoutUtility.h"
#include "ScriptAPI/IMGUI/IMGUIInternalCalls.h"
#include "ScriptAPI/IMGUI/WindowFunction.h"

namespace DivivUvozev
{
namespace
{
// Each string must describe the same call as the C++ signature beside it: Rect& in the name is
// Rect* here, and objects are passed as plain pointers.
InternalCall<Rect(int32_t, Rect*, WindowFunction*, GUIContent*, GUIStyle*, GUISkin*, bool)> s_DoWindow{
    "DivivUvozev.GUI::INTERNAL_CALL_DoWindow(System.Int32,DivivUvozev.Rect&,DivivUvozev.GUI/WindowFunction,DivivUvozev.GUIContent,"
    "DivivUvozev.GUIStyle,DivivUvozev.GUISkin,System.Boolean)"};
InternalCall<Rect(int32_t, Rect*, WindowFunction*, GUIContent*, GUIStyle*, GUISkin*)> s_DoModalWindow{
    "DivivUvozev.GUI::INTERNAL_CALL_DoModalWindow(System.Int32,DivivUvozev.Rect&,DivivUvozev.GUI/WindowFunction,DivivUvozev.GUIContent,"
    "DivivUvozev.GUIStyle,DivivUvozev.GUISkin)"};
InternalCall<void(int32_t)> s_FocusWindow{"DivivUvozev.GUI::FocusWindow(System.Int32)"};
InternalCall<void(int32_t)> s_BringWindowToFront{"DivivUvozev.GUI::BringWindowToFront(System.Int32)"};
InternalCall<void(int32_t)> s_BringWindowToBack{"DivivUvozev.GUI::BringWindowToBack(System.Int32)"};
// A slot added above must be listed here too, since GUIWindowInternalCalls hands out this array.
InternalCallSlot* const kWindowSlots[] = {&s_DoWindow, &s_DoModalWindow, &s_FocusWindow, &s_BringWindowToFront, &s_BringWindowToBack};

const int32_t kDragWindowHash = ScriptStringHash(u"dragWindow");

// Where a window drag started: the pointer on the screen and the window's rect.
class WindowDragState : public System::Object
{
public:
    // Held in unclipped coordinates, because the window's clip area moves with the window during
    // the drag and local positions would shift with it.
    Vector2 startMouse;
    Rect startRect;
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<WindowDragState>& b)
    {
        b.Name("DivivUvozev", "GUI/WindowDragState").Field("startMouse", &WindowDragState::startMouse).Field("startRect", &WindowDragState::startRect);
    }
};
} // namespace

InternalCallList GUIWindowInternalCalls() { return kWindowSlots; }

// DragWindow needs the type object of WindowDragState to look up its state, so both classes must
// be registered before windows are used.
void RegisterWindowClasses(ScriptRuntime::Image& image)
{
    ScriptRuntime::RegisterClass<WindowFunction>(image);
    ScriptRuntime::RegisterClass<WindowDragState>(image);
}

Rect GUI::Window(int32_t id, Rect clientRect, const Ref<WindowFunction>& func, Ref<System::String> text)
{
    const Ref<GUISkin> current = skin();
    // The window style comes from the same skin that is passed along, so frame and contents match.
    // The final true is forceRectOnLayout.
    return DoWindow(id, clientRect, func, GUIContent::Temp(std::move(text)), current->window(), current, true);
}

Rect GUI::DoWindow(int32_t id, Rect clientRect, const Ref<WindowFunction>& func, const Ref<GUIContent>& title, const Ref<GUIStyle>& style,
                   const Ref<GUISkin>& skin, bool forceRectOnLayout)
{
    // The call gets the address of this function's own copy of clientRect, so the caller's
    // rectangle changes only if the caller stores the result.
    return s_DoWindow(id, &clientRect, func.Get(), title.Get(), style.Get(), skin.Get(), forceRectOnLayout);
}

Rect GUI::ModalWindow(int32_t id, Rect clientRect, const Ref<WindowFunction>& func, Ref<System::String> text)
{
    const Ref<GUISkin> current = skin();
    return DoModalWindow(id, clientRect, func, GUIContent::Temp(std::move(text)), current->window(), current);
}

Rect GUI::DoModalWindow(int32_t id, Rect clientRect, const Ref<WindowFunction>& func, const Ref<GUIContent>& content,
                        const Ref<GUIStyle>& style, const Ref<GUISkin>& skin)
{
    return s_DoModalWindow(id, &clientRect, func.Get(), content.Get(), style.Get(), skin.Get());
}

// Runs one window's function for the current event. The window's layout lists are selected first
// because BeginWindow and Layout work on them, and the skin and window ID are set just before the
// function runs.
void GUI::CallWindowDelegate(Ref<WindowFunction> func, int32_t id, Ref<GUISkin> _skin, int32_t forceRect, float width, float height,
                             Ref<GUIStyle> style)
{
    GUILayoutUtility::SelectIDList(id, true);
    const Ref<GUISkin> saved = skin();
    if (Event::CurrentOrRaise().type() == EventType::Layout)
    {
        // A forced rectangle turns the given width and height into layout options; otherwise
        // BeginWindow gets none.
        if (forceRect != 0)
            GUILayoutUtility::BeginWindow(id, style, GUILayout::Options({GUILayout::Width(width), GUILayout::Height(height)}));
        else
            GUILayoutUtility::BeginWindow(id, style, nullptr);
    }
    set_skin(_skin);
    // The previous ID is kept rather than reset to -1, so a call made while another window is
    // current gives that window its ID back.
    const int32_t outerWindow = s_WindowID;
    s_WindowID = id;
    try
    {
        func->Invoke(id);
    }
    catch (...)
    {
        // The ID must be restored on this path too, or a DragWindow call outside any window would
        // later act on this one.
        s_WindowID = outerWindow;
        throw;
    }
    s_WindowID = outerWindow;
    // Sizes can be worked out only now, after the function has declared its controls.
    if (Event::CurrentOrRaise().type() == EventType::Layout)
        GUILayoutUtility::Layout();
    set_skin(saved);
}

void GUI::FocusWindow(int32_t windowID)
{
    GUIUtility::CheckOnGUI();
    s_FocusWindow(windowID);
}

void GUI::UnfocusWindow()
{
    GUIUtility::CheckOnGUI();
    // -1 stands for no window, as it does for s_WindowID in DragWindow.
    s_FocusWindow(-1);
}

void GUI::BringWindowToFront(int32_t windowID)
{
    GUIUtility::CheckOnGUI();
    s_BringWindowToFront(windowID);
}

void GUI::BringWindowToBack(int32_t windowID)
{
    GUIUtility::CheckOnGUI();
    s_BringWindowToBack(windowID);
}

void GUI::DragWindow(Rect position)
{
    GUIUtility::CheckOnGUI();
    // The ID is taken before the early return and for each event type, so the controls that follow
    // get the same IDs whether or not a drag is possible.
    const int32_t id = GUIUtility::GetControlID(kDragWindowHash, FocusType::Passive);
    if (s_WindowID == -1)
        return;
    System::Type* const stateType = System::TypeObjectOf(ScriptRuntime::ClassOf<WindowDragState>());
    Event& event = Event::CurrentOrRaise();
    switch (event.GetTypeForControl(id))
    {
    case EventType::MouseDown:
        if (position.Contains(event.mousePosition()))
        {
            // The state is found by type and control ID, so the MouseDrag case gets back the
            // object filled in here.
            Ref<WindowDragState> state = CastTo<WindowDragState>(GUIUtility::GetStateObject(stateType, id));
            state->startMouse = GUIClip::Unclip(event.mousePosition());
            state->startRect = GUILayoutUtility::Internal_GetWindowRect(s_WindowID);
            // Taking the hot control lets the drag continue after the pointer has left position,
            // which is tested only on MouseDown.
            GUIUtility::set_hotControl(id);
            event.Use();
        }
        break;
    case EventType::MouseDrag:
        if (GUIUtility::hotControl() == id)
        {
            Ref<WindowDragState> state = CastTo<WindowDragState>(GUIUtility::GetStateObject(stateType, id));
            // Measured from the start of the drag and not from the last event, so steps do not
            // accumulate errors. A window at (100, 50) grabbed at (300, 200) and dragged to (310,
            // 195) has moved (10, -5) and lands at (110, 45).
            const Vector2 moved = GUIClip::Unclip(event.mousePosition()) - state->startMouse;
            Rect r = state->startRect;
            r.set_x(r.x() + moved.x);
            r.set_y(r.y() + moved.y);
            GUILayoutUtility::Internal_MoveWindow(s_WindowID, r);
            event.Use();
        }
        break;
    case EventType::MouseUp:
        // Only the control that started the drag releases it; a mouse-up belonging to another
        // control stays unused here.
        if (GUIUtility::hotControl() == id)
        {
            GUIUtility::set_hotControl(0);
            event.Use();
        }
        break;
    default:
        break;
    }
}
} // namespace DivivUvozev
