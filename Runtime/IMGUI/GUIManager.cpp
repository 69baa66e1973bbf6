#include "Runtime/IMGUI/GUIManager.h"

#include "Runtime/Base/Assert.h"
#include "Runtime/IMGUI/ControlIDList.h"
#include "Runtime/IMGUI/GUIWindows.h"
#include "Runtime/Input/InputEventQueue.h"
#include "Runtime/Misc/UserAuthorizationState.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Interfaces/EngineHooks.h"

#include <algorithm>

namespace
{
GUIManager* gGUIManager = nullptr;

constexpr int kReceiverBlockSize = 24;
constexpr int kReceiverBubbleSize = 32768;
constexpr char16_t kTabCharacter = 9;
constexpr char16_t kBackTabCharacter = 25;

// +1 or -1 for a Tab key press (Shift goes backwards), else 0.
int TabDirection(const InputEvent& event)
{
    if (event.type != InputEvent::kKeyDown || (event.character != kTabCharacter && event.character != kBackTabCharacter))
        return 0;
    return (event.modifiers & InputEvent::kShift) ? -1 : 1;
}

// A behaviour's GUI state: the control IDs its OnGUI calls hand out.
struct BehaviourControlIDs final : BehaviourGUIObjectState
{
    ControlIDList list;
};

ControlIDList& ControlListOf(BehaviourGUIObjectState* state) { return static_cast<BehaviourControlIDs*>(state)->list; }
ControlIDList& ControlListOf(MonoBehaviour& behaviour) { return ControlListOf(behaviour.GetGUIObjectState()); }
} // namespace

static_assert(sizeof(int) + sizeof(void*) <= kReceiverBlockSize, "a receiver record fits one pool block");

GUIManager::GUIManager() : m_ReceiverPool(false, "mempoolalloc", kReceiverBlockSize, kReceiverBubbleSize) {}

GUIManager::~GUIManager() { delete m_Focus.windowList; }

void GUIManager::ProcessInputEvents()
{
    InputEventQueue& queue = GetInputEventQueue();
    if (!queue.IsEmpty())
        m_LastInputEvent = queue.GetEvent(queue.GetCount() - 1);
    if (PassEventsWithoutReceivers(queue))
        return;
    std::vector<int> used;
    // Scripts may queue events while they run: the count is read every step.
    for (int i = 0; i < queue.GetCount(); ++i)
    {
        InputEvent event = queue.GetEvent(i);
        if (event.type == InputEvent::kMouseMove)
            continue;
        DoGUIEvent(event, true);
        if (event.type == InputEvent::kUsed)
            used.push_back(i);
    }
    // Last first, so the earlier positions stay valid.
    for (auto i = used.rbegin(); i != used.rend(); ++i)
        queue.RemoveEvent(*i);
}

// With nobody to take them, events only pass through the current-event
// record, unchanged, and no code runs between them: the last one but
// MouseMove is what stays there. Not taken when making the record current
// would run script code, which then goes event by event.
bool GUIManager::PassEventsWithoutReceivers(InputEventQueue& queue)
{
    GUIState& state = GetGUIState();
    if (!DefaultList().Empty() || !GetUserAuthorizationState().IsIdle() || !state.SetsEventWithoutScript())
        return false;
    for (int i = queue.GetCount() - 1; i >= 0; --i)
        if (const InputEvent& event = queue.GetEvent(i); event.type != InputEvent::kMouseMove)
        {
            state.SetEvent(event);
            m_MouseUsed = false;
            break;
        }
    return true;
}

void GUIManager::Repaint()
{
    InputEvent event = m_LastInputEvent;
    event.type = InputEvent::kRepaint;
    DoGUIEvent(event, false);
}

void GUIManager::DoGUIEvent(InputEvent& event, bool isInputEvent)
{
    GUIState& state = GetGUIState();
    state.SetEvent(event);
    // While a user-authorization request is pending its dialog alone gets the events.
    MonoBehaviour* dialog = GetUserAuthorizationState().GetDialogBehaviour();
    if (DefaultList().Empty() && dialog == nullptr)
    {
        m_MouseUsed = false;
        return;
    }
    state.keyboardControl = m_Focus.keyboardControl;
    state.keyboardFocusShown = m_Focus.keyboardFocusShown;
    TakeOverWindowList(state);
    const int type = state.currentEvent->type;
    const int tabDirection = TabDirection(*state.currentEvent);

    std::vector<MonoBehaviour*> layoutReceivers;
    bool used = false;
    if (dialog != nullptr)
        layoutReceivers.push_back(dialog);
    else
        used = CollectReceivers(layoutReceivers);
    const bool noModal = !(state.windowList && state.windowList->modalWindow);
    ClearReceivers();
    if (!layoutReceivers.empty())
        RunLayoutPass(layoutReceivers, noModal);

    if (isInputEvent)
        used = SendInput(type, used, noModal);
    else
        SendRepaint(noModal);

    if (tabDirection != 0 && !used && !m_Receivers.empty())
        CycleFocus(tabDirection);

    m_Focus.keyboardControl = state.keyboardControl;
    m_Focus.keyboardFocusShown = state.keyboardFocusShown;
    m_Focus.windowList = state.windowList;
    state.windowList = nullptr;
    if (m_Focus.windowList)
        ReleaseAllWindowScriptReferences(*m_Focus.windowList);
    m_MouseUsed = state.mouseUsed;
    event.type = state.currentEvent->type;
}

void GUIManager::TakeOverWindowList(GUIState& state)
{
    // Windows declared outside the passes (an OnGUI called directly) are kept
    // when the manager has none of its own, else they go: never left unowned.
    if (state.windowList != m_Focus.windowList)
    {
        if (m_Focus.windowList == nullptr)
            m_Focus.windowList = state.windowList;
        else
            delete state.windowList;
    }
    state.windowList = m_Focus.windowList;
}

bool GUIManager::CollectReceivers(std::vector<MonoBehaviour*>& layoutReceivers)
{
    // The visit survives scripts that join or leave: each node goes back to
    // the list before its behaviour runs, so leavers are skipped and joiners
    // wait for the next event.
    BehaviourList visiting;
    visiting.Splice(DefaultList());
    bool used = false;
    while (!visiting.Empty())
    {
        BehaviourListNode* node = visiting.Front();
        DefaultList().PushBack(*node);
        auto& behaviour = static_cast<MonoBehaviour&>(*node->owner);
        if (behaviour.GetUseGUILayout())
            layoutReceivers.push_back(&behaviour);
        else if (!used)
            used = behaviour.DispatchOnGUI(0, 0);
    }
    return used;
}

void GUIManager::RunLayoutPass(const std::vector<MonoBehaviour*>& layoutReceivers, bool noModal)
{
    GUIState& state = GetGUIState();
    const int savedType = state.currentEvent->type;
    state.currentEvent->type = InputEvent::kLayout;
    RouteEventToWindows(state, true, noModal);
    for (MonoBehaviour* behaviour : layoutReceivers)
    {
        behaviour->DispatchOnGUI(1, 0);
        auto* receiver = static_cast<Receiver*>(m_ReceiverPool.Allocate());
        if (receiver == nullptr)
            continue;  // out of memory is logged by the pool: the behaviour misses this event
        *receiver = Receiver{state.depth, behaviour};
        m_Receivers.push_back(receiver);
    }
    RunWindowsAfterOnGUI(noModal);
    std::stable_sort(m_Receivers.begin(), m_Receivers.end(),
                     [](const Receiver* a, const Receiver* b) { return a->depth < b->depth; });
    state.currentEvent->type = savedType;
}

void GUIManager::RunWindowsAfterOnGUI(bool noModal)
{
    GUIState& state = GetGUIState();
    state.clipState.Begin(*state.currentEvent);
    DoWindowsAfterOnGUI(state, noModal);
    state.clipState.End(*state.currentEvent);
}

bool GUIManager::SendInput(int type, bool used, bool noModal)
{
    GUIState& state = GetGUIState();
    state.mouseUsed = m_MouseUsed;
    // The windows take one turn, in front of the first receiver of depth 1
    // or more (or the last one), or before all when a modal window is up.
    bool windowsDone = false;
    const bool modal = state.windowList && state.windowList->modalWindow;
    for (std::size_t i = 0; i < m_Receivers.size() && !used; ++i)
    {
        const bool windowsTurn = !windowsDone && (modal || i + 1 == m_Receivers.size() || m_Receivers[i]->depth >= 1);
        if (windowsTurn)
        {
            windowsDone = true;
            RouteEventToWindows(state, true, noModal);
        }
        used = m_Receivers[i]->behaviour->DispatchOnGUI(1, 0);
        if (windowsTurn)
            RunWindowsAfterOnGUI(noModal);
    }
    if (type == InputEvent::kMouseDown && !used)
        state.keyboardControl = 0;
    if (type == InputEvent::kMouseDown || type == InputEvent::kMouseUp)
        state.mouseUsed = state.mouseUsed || used;
    return used;
}

void GUIManager::SendRepaint(bool noModal)
{
    GUIState& state = GetGUIState();
    state.mouseUsed = false;
    m_MouseUsed = false;
    RouteEventToWindows(state, true, noModal);
    // Back first; the windows are drawn in front of the receivers of depth 1 or more.
    bool windowsDone = false;
    for (std::size_t i = m_Receivers.size(); i-- > 0;)
    {
        m_Receivers[i]->behaviour->DispatchOnGUI(1, 0);
        if (!windowsDone && (i == 0 || m_Receivers[i - 1]->depth < 1))
        {
            windowsDone = true;
            RunWindowsAfterOnGUI(noModal);
        }
    }
    if (state.windowList && state.windowList->modalWindow)
    {
        state.clipState.Begin(*state.currentEvent);
        RepaintModalWindow(state);
        state.clipState.End(*state.currentEvent);
    }
}

void GUIManager::CycleFocus(int direction)
{
    GUIState& state = GetGUIState();
    std::vector<ControlIDList*> lists;
    lists.reserve(m_Receivers.size());
    if (GUIWindow* focused = FindFocusedWindow(state))
        lists.push_back(&focused->controlIDs);
    else
        for (Receiver* receiver : m_Receivers)
            lists.push_back(&ControlListOf(*receiver->behaviour));
    state.keyboardControl = GUIState::CycleKeyboardFocus(lists, direction > 0);
}

void GUIManager::ClearReceivers()
{
    for (Receiver* receiver : m_Receivers)
        m_ReceiverPool.Deallocate(receiver);
    m_Receivers.clear();
}

std::unique_ptr<BehaviourGUIObjectState> GUIManager::CreateGUIObjectState() { return std::make_unique<BehaviourControlIDs>(); }

void GUIManager::BeginOnGUI(BehaviourGUIObjectState* objectState)
{
    GUIState& gui = GetGUIState();
    // OnGUI code reads its event through the master event: hand it the
    // state's event when no event has come in through it yet.
    if (gui.UsesOwnEvent())
        gui.SetEvent(InputEvent(*gui.currentEvent));
    gui.clipState.Begin(*gui.currentEvent);
    gui.BeginOnGUI(ControlListOf(objectState));
}

void GUIManager::EndOnGUI()
{
    GUIState& gui = GetGUIState();
    gui.EndOnGUI();
    gui.clipState.End(*gui.currentEvent);
}

void GUIManager::EndOnGUIAfterException()
{
    GUIState& gui = GetGUIState();
    gui.clipState.EndThroughException();
    gui.EndOnGUI();
}

bool GUIManager::CurrentEventWasUsed() { return GetGUIState().currentEvent->type == InputEvent::kUsed; }

void InitGUIManager()
{
    CleanupGUIManager();
    gGUIManager = new GUIManager();
    CreateGUIState();
    GetEngineHooks().behaviourGUI = gGUIManager;
}

void CleanupGUIManager()
{
    if (gGUIManager == nullptr)
        return;
    GetEngineHooks().behaviourGUI = nullptr;
    DestroyGUIState();
    delete gGUIManager;
    gGUIManager = nullptr;
}

GUIManager& GetGUIManager()
{
    RUVOV_ASSERT(gGUIManager != nullptr);
    return *gGUIManager;
}

GUIManager* GetGUIManagerIfExists() { return gGUIManager; }
