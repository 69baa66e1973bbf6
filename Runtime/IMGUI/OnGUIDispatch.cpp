/*
 * Plugs the immediate-mode GUI into the behaviour module through one static hook object. The state
 * pointer that travels through the hooks is an untyped ControlIDList, created and deleted here. A
 * begin hook opens the clip stack and then the OnGUI bracket, and the normal end hook closes them
 * in the reverse order.
 */
#include "Runtime/IMGUI/OnGUIDispatch.h"

#include "Runtime/IMGUI/ControlIDList.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Mono/BehaviourModuleHooks.h"

namespace
{
class OnGUIDispatchHooks final : public BehaviourGUIHooks
{
public:
    void* CreateGUIObjectState() override { return new ControlIDList(); }
    void DestroyGUIObjectState(void* state) override { delete static_cast<ControlIDList*>(state); }
    void BeginOnGUI(void* state) override
    {
        GUIState& gui = GetGUIState();
        // OnGUI code reads its event through the master event: hand it the
        // state's event when no event has come in through it yet.
        if (gui.UsesOwnEvent())
            gui.SetEvent(InputEvent(*gui.currentEvent));
        gui.clipState.Begin(*gui.currentEvent);
        gui.BeginOnGUI(*static_cast<ControlIDList*>(state));
    }
    void EndOnGUI() override
    {
        GUIState& gui = GetGUIState();
        gui.EndOnGUI();
        gui.clipState.End(*gui.currentEvent);
    }
    void EndOnGUIAfterException() override
    {
        GUIState& gui = GetGUIState();
        // The clip stack goes first here and is not given the event, so the event's mouse position
        // stays local to the abandoned area.
        gui.clipState.EndThroughException();
        gui.EndOnGUI();
    }
    bool CurrentEventWasUsed() override { return GetGUIState().currentEvent->type == InputEvent::kUsed; }
};

OnGUIDispatchHooks gOnGUIDispatchHooks;
} // namespace

void InstallOnGUIDispatch() { SetBehaviourGUIHooks(&gOnGUIDispatchHooks); }
void UninstallOnGUIDispatch() { SetBehaviourGUIHooks(nullptr); }
