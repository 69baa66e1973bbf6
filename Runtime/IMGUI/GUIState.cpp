#include "Runtime/IMGUI/GUIState.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/IMGUI/ControlIDList.h"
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
    ScriptingInvocation makeMasterCurrent("DivivUvozev.dll", "DivivUvozev", "Event", "Internal_MakeMasterEventCurrent");
    if (!makeMasterCurrent.method.IsEmpty())
        makeMasterCurrent.Invoke();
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

void CreateGUIState()
{
    DestroyGUIState();
    gCurrentGUIState = new GUIState();
}

void DestroyGUIState()
{
    delete gCurrentGUIState;
    gCurrentGUIState = nullptr;
}

GUIState& GetGUIState()
{
    RUVOV_ASSERT(gCurrentGUIState != nullptr);
    return *gCurrentGUIState;
}

GUIState* GetGUIStateIfExists() { return gCurrentGUIState; }
