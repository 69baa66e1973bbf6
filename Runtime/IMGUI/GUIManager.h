#pragma once
// The engine's dispatcher of immediate-mode GUI events. It keeps the
// behaviours with an OnGUI method (it is the behaviours' GUI hooks) and, for
// every event, runs a Layout pass over those using automatic layout, sorts
// them by the GUI depth they left, and sends the event front to back
// (input) or back to front (repaint). Between events it keeps the keyboard
// focus and the mouse-used flag, and moves the focus on Tab. Main thread.
#include "Runtime/Core/Memory/MemoryPool.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Input/InputEvent.h"
#include "Runtime/Mono/BehaviourModuleHooks.h"

#include <vector>

class InputEventQueue;
class MonoBehaviour;

class GUIManager final : public BehaviourGUIHooks
{
public:
    GUIManager();
    ~GUIManager();
    GUIManager(const GUIManager&) = delete;
    GUIManager& operator=(const GUIManager&) = delete;

    // Every queued input event but MouseMove through the GUI; used ones leave the queue.
    void ProcessInputEvents();
    // A Repaint event made from the newest input event.
    void Repaint();
    // One event through the behaviours; on return its type is what the GUI left.
    void DoGUIEvent(InputEvent& event, bool isInputEvent);
    // Whether the last processed event had the mouse over or on a control.
    bool GetMouseUsed() const { return m_MouseUsed; }
    void SetMouseUsed(bool used) { m_MouseUsed = used; }

    // The behaviours' OnGUI call bracket.
    std::unique_ptr<BehaviourGUIObjectState> CreateGUIObjectState() override;
    void BeginOnGUI(BehaviourGUIObjectState* state) override;
    void EndOnGUI() override;
    void EndOnGUIAfterException() override;
    bool CurrentEventWasUsed() override;

private:
    // ProcessInputEvents when nothing takes events; false when it must go the long way.
    bool PassEventsWithoutReceivers(InputEventQueue& queue);

    struct Receiver
    {
        int depth;
        MonoBehaviour* behaviour;
    };
    // The part of the GUI state that lives on between events.
    struct FocusState
    {
        int keyboardControl = 0;
        bool keyboardFocusShown = true;
        GUIWindowList* windowList = nullptr;
    };

    // Hands the state the manager's window list for the pass.
    void TakeOverWindowList(GUIState& state);
    // Calls the behaviours without layout at once; answers whether one used the event.
    bool CollectReceivers(std::vector<MonoBehaviour*>& layoutReceivers);
    void RunLayoutPass(const std::vector<MonoBehaviour*>& layoutReceivers, bool noModal);
    // The windows' post-pass inside its own clip bracket.
    void RunWindowsAfterOnGUI(bool noModal);
    // type: the event's type before any control used it.
    bool SendInput(int type, bool used, bool noModal);
    void SendRepaint(bool noModal);
    void CycleFocus(int direction);
    void ClearReceivers();

    bool m_MouseUsed = false;
    InputEvent m_LastInputEvent;
    FocusState m_Focus;
    MemoryPool m_ReceiverPool;
    std::vector<Receiver*> m_Receivers;
};

// Creates the manager, then the GUI state, and installs the manager as the behaviours' GUI hooks.
void InitGUIManager();
// Uninstalls the hooks, destroys the GUI state, then the manager.
void CleanupGUIManager();
GUIManager& GetGUIManager();
GUIManager* GetGUIManagerIfExists();
