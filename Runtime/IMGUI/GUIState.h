#pragma once
// The one current immediate-mode GUI state: what GUI and GUIUtility set from
// script code (colours, enabled, changed, depth, keyboard control, mouse
// used), the event being processed, the control-ID list of the running
// OnGUI call and the clip stack. The control record is shared by every
// state of the process. Main thread.
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/IMGUI/ControlIDList.h"
#include "Runtime/IMGUI/GUIClipState.h"
#include "Runtime/Input/InputEvent.h"

#include <span>

class GUIWindowList;

// Process-wide: made with the first GUI state, never reset, so control IDs
// are unique for the whole run.
struct GUIControlState
{
    int nextControlID = 1;
    int hotControl = 0;  // owns the mouse; 0 none
    bool hoverAllowed = true;
};

// The GUI drawing resources the state made or found (GUIDrawingResources.h),
// by instance ID: they belong to the engine run that made the state, so a
// later run never finds an object of its own under an ID of an earlier one.
struct GUIDrawingResourceIDs
{
    int clipTexture = 0;
    int blit = 0;
    int clip = 0;
    int clipText = 0;
    int defaultFont = 0;
    int builtinFont = 0;
    int defaultSkin = 0;
};

class GUIState
{
public:
    GUIState();
    GUIState(const GUIState&) = delete;
    GUIState& operator=(const GUIState&) = delete;

    // Lets the script side point the current event at its master event's
    // record ("Internal_MakeMasterEventCurrent"), then copies event into it.
    void SetEvent(const InputEvent& event);
    // Whether SetEvent only copies: the master event's record is already
    // current, so no script runs (and the source cannot move meanwhile).
    bool SetsEventWithoutScript() const { return currentEvent != &m_OwnEvent && currentEvent == m_MasterRecord; }
    // Null points it back at the state's own record: GUI code always has an event.
    void SetCurrentEvent(InputEvent* event) { currentEvent = event ? event : &m_OwnEvent; }
    // True until script code's master event has been made current.
    bool UsesOwnEvent() const { return currentEvent == &m_OwnEvent; }

    // Start of one OnGUI call or window function: white colours, enabled,
    // depth 1, the list rewound. Answers the OnGUI depth reached.
    int BeginOnGUI(ControlIDList& list);
    void EndOnGUI();

    // Outside OnGUI the next ID of the process counter, else the list's.
    int GetControlID(int hint, int focusType)
    {
        return controlList ? controlList->NextID(*this, hint, focusType) : controlState->nextControlID++;
    }
    int GetControlID(int hint, int focusType, const Rectf& rect)
    {
        return controlList ? controlList->NextIDWithRect(*this, hint, focusType, rect) : controlState->nextControlID++;
    }

    // The next keyboard control for Tab over the lists, each noted during the
    // last KeyDown pass; wraps, and answers 0 when no list has a focusable control.
    static int CycleKeyboardFocus(std::span<ControlIDList* const> lists, bool forward);

    int GetHotControl() const { return controlState->hotControl; }
    void SetHotControl(int id) { controlState->hotControl = id; }

    int keyboardControl = 0;
    GUIWindowList* windowList = nullptr;
    ColorRGBAf color{1, 1, 1, 1};
    ColorRGBAf backgroundColor{1, 1, 1, 1};
    ColorRGBAf contentColor{1, 1, 1, 1};
    bool enabled = true;
    bool changed = false;
    int depth = 0;
    bool keyboardFocusShown = true;
    ControlIDList* controlList = nullptr;  // not owned
    GUIClipState clipState;
    Rectf localVisibleRect;  // written by the clip stack
    bool mouseInsideVisibleRect = false;  // written by the clip stack
    bool mouseUsed = false;
    GUIControlState* controlState;
    InputEvent* currentEvent;  // the state's own record unless re-pointed
    int onGUIDepth = 0;
    GUIDrawingResourceIDs drawingResources;

private:
    InputEvent m_OwnEvent;
    InputEvent* m_MasterRecord = nullptr;  // what the master event made current, last time
};

// Makes a state with the start values and makes it current.
void CreateGUIState();
// Destroys the current state; none is current afterwards.
void DestroyGUIState();
GUIState& GetGUIState();
GUIState* GetGUIStateIfExists();

// The list's ID requests, defined where the state is complete so that the
// controls' common case inlines.
inline int ControlIDList::NextID(GUIState& state, int hint, int focusType)
{
    const bool focusable = IsKeyboardFocusable(focusType);
    const int type = state.currentEvent->type;
    if (type == InputEvent::kUsed)
        return -1;
    const int id = FindOrAddID(state, hint, focusable);
    if (type == InputEvent::kKeyDown && state.enabled && focusable)
        ScanForTab(state, id);
    return id;
}

inline int ControlIDList::NextIDWithRect(GUIState& state, int hint, int focusType, const Rectf& rect)
{
    const int id = NextID(state, hint, focusType);
    const int type = state.currentEvent->type;
    if (type != InputEvent::kLayout && type != InputEvent::kUsed && IsKeyboardFocusable(focusType) && m_Position > 0)
        m_Entries[m_Position - 1].rect = rect;
    return id;
}
