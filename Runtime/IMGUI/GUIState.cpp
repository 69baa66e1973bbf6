#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIWindows.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/IMGUI/ControlIDList.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"

namespace
{
GUIState* gCurrentGUIState = nullptr;

GUIControlState& SharedControlState()
{
    static GUIControlState state;
    return state;
}
} // namespace

GUIState::GUIState() : clipState(*this), controlState(&SharedControlState()), currentEvent(&m_OwnEvent) {}

void GUIState::SetEvent(const InputEvent& event)
{
    // Every queued event comes through here. Once the master event's record
    // is current the script call would change nothing, so it is skipped;
    // else the script manager's cached method saves a lookup by name, which
    // stays for states without one.
    if (SetsEventWithoutScript())
    {
        *currentEvent = event;
        return;
    }
    MonoManager* manager = GetMonoManagerIfExists();
    if (manager && !manager->GetCommonClasses().eventInternalMakeMasterEventCurrent.IsEmpty())
        ScriptingInvocation(manager->GetCommonClasses().eventInternalMakeMasterEventCurrent).Invoke();
    else if (ScriptingInvocation byName("DivivUvozev.dll", "DivivUvozev", "Event", "Internal_MakeMasterEventCurrent");
             !byName.method.IsEmpty())
        byName.Invoke();
    m_MasterRecord = currentEvent != &m_OwnEvent ? currentEvent : nullptr;
    *currentEvent = event;
}

int GUIState::BeginOnGUI(ControlIDList& list)
{
    controlList = &list;
    color = backgroundColor = contentColor = ColorRGBAf{1, 1, 1, 1};
    enabled = true;
    changed = false;
    depth = 1;
    list.Reset();
    return ++onGUIDepth;
}

void GUIState::EndOnGUI()
{
    controlList = nullptr;
    --onGUIDepth;
}

int GUIState::CycleKeyboardFocus(std::span<ControlIDList* const> lists, bool forward)
{
    const int n = static_cast<int>(lists.size());
    if (n == 0)
        return 0;
    int holder = -1;
    for (int i = 0; i < n && holder < 0; ++i)
        if (lists[std::size_t(i)]->keyboardControlSeen)
            holder = i;
    if (holder >= 0)
    {
        const ControlIDList& q = *lists[std::size_t(holder)];
        const int next = forward ? q.afterKeyboardControl : q.beforeKeyboardControl;
        if (next != -1)
            return next;
    }
    // The scan ends with the holder itself, so focus wraps inside one list.
    const int step = forward ? 1 : n - 1;
    int index = holder >= 0 ? (holder + step) % n : (forward ? 0 : n - 1);
    for (int visited = 0; visited < n; ++visited, index = (index + step) % n)
    {
        const ControlIDList& list = *lists[std::size_t(index)];
        const int id = forward ? list.firstFocusable : list.lastFocusable;
        if (id != -1)
            return id;
    }
    return 0;
}

void CreateGUIState()
{
    DestroyGUIState();
    gCurrentGUIState = new GUIState();
}

void DestroyGUIState()
{
    // Windows made outside the manager's event passes die with the state.
    if (gCurrentGUIState)
        delete gCurrentGUIState->windowList;
    delete gCurrentGUIState;
    gCurrentGUIState = nullptr;
}

GUIState& GetGUIState()
{
    RUVOV_ASSERT(gCurrentGUIState != nullptr);
    return *gCurrentGUIState;
}

GUIState* GetGUIStateIfExists() { return gCurrentGUIState; }
