/*
 * Test doubles that turn event traffic into text. The handler classes and the module append to one
 * shared string, so a test checks which calls came, and in what order, with a single comparison.
 * Their public fields are set by the test after the component is added and decide what the next
 * event, frame or raycast does. The raycaster and the filter log nothing themselves: one supplies
 * ready-made hits, the other runs an action in the middle of a raycast.
 */
#pragma once
// Script classes of the event system's tests, in "UITests.dll".
#include <string>
#include <climits>
#include <functional>
#include <utility>
#include <vector>
#include "ScriptAPI/EventSystems/BaseInputModule.h"
#include "ScriptAPI/EventSystems/BaseRaycaster.h"
#include "ScriptAPI/EventSystems/EventInterfaces.h"
#include "ScriptAPI/UI/CanvasRaycastFilter.h"
#include "ScriptAPI/UI/Core/Graphic.h"

namespace UITesting
{
// The shared log of every recorder: "<label>:<event>:<pointer id> ".
struct EventLog
{
    // Entries are only appended here, and a test clears the text itself when it wants to look at
    // one step alone. The pointer id appears only in EventButton's entries; the other classes
    // leave it out, as in "first:select ".
    static inline std::string text;
};

// A graphic that hears pointer and selection events and logs them.
class EventButton : public DivivUvozev::UI::Graphic,
                    public DivivUvozev::EventSystems::IPointerEnterHandler,
                    public DivivUvozev::EventSystems::IPointerExitHandler,
                    public DivivUvozev::EventSystems::IPointerDownHandler,
                    public DivivUvozev::EventSystems::IPointerUpHandler,
                    public DivivUvozev::EventSystems::IPointerClickHandler,
                    public DivivUvozev::EventSystems::ISelectHandler,
                    public DivivUvozev::EventSystems::IDeselectHandler,
                    public DivivUvozev::EventSystems::IMoveHandler
{
public:
    using PointerData = DivivUvozev::EventSystems::PointerEventData;
    // An entry that begins with "?" comes from a button the test did not name.
    std::string label = "?";
    // Makes the click handler raise after it has logged, to show what a failing handler does to
    // the events around it.
    bool raiseOnClick = false;
    // Kept apart from the log, whose click entries carry only the pointer id.
    int32_t lastClickCount = 0;
    // Destroyed at once from the pointer-down handler.
    Ref<DivivUvozev::Object> destroyOnDown;
    // Run by the pointer-down handler.
    std::function<void()> onDown;

    void OnPointerEnter(Ref<PointerData> e) override { Log("enter", e->pointerId); }
    void OnPointerExit(Ref<PointerData> e) override { Log("exit", e->pointerId); }
    void OnPointerDown(Ref<PointerData> e) override;
    void OnPointerUp(Ref<PointerData> e) override { Log("up", e->pointerId); }
    void OnPointerClick(Ref<PointerData> e) override;
    // Selection and move events carry no pointer, so 0 stands in the id's place.
    void OnSelect(Ref<DivivUvozev::EventSystems::BaseEventData>) override { Log("select", 0); }
    void OnDeselect(Ref<DivivUvozev::EventSystems::BaseEventData>) override { Log("deselect", 0); }
    void OnMove(Ref<DivivUvozev::EventSystems::AxisEventData>) override { Log("move", 0); }
    // With the label a, the event enter and the id 7 this appends "a:enter:7 ". The closing space
    // separates the entries and is part of what the tests compare.
    void Log(const char* what, int32_t id) { EventLog::text += label + ":" + what + ":" + std::to_string(id) + " "; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<EventButton>& b);
};

// Drag, drop and scroll events of its object, logged like the buttons' events.
class DragHandle : public DivivUvozev::EventSystems::UIBehaviour,
                   public DivivUvozev::EventSystems::IInitializePotentialDragHandler,
                   public DivivUvozev::EventSystems::IBeginDragHandler,
                   public DivivUvozev::EventSystems::IDragHandler,
                   public DivivUvozev::EventSystems::IEndDragHandler,
                   public DivivUvozev::EventSystems::IDropHandler,
                   public DivivUvozev::EventSystems::IScrollHandler
{
public:
    using PointerData = DivivUvozev::EventSystems::PointerEventData;
    std::string label = "?";
    // True leaves the pointer record at its default. False switches the drag threshold off for the
    // press.
    bool keepThreshold = true;

    void OnInitializePotentialDrag(Ref<PointerData> e) override
    {
        // Set on the event itself, because the code that sent it reads the answer back from the
        // same record when it decides whether a drag begins.
        e->useDragThreshold = keepThreshold;
        Log("initdrag");
    }
    void OnBeginDrag(Ref<PointerData>) override { Log("begindrag"); }
    void OnDrag(Ref<PointerData>) override { Log("drag"); }
    void OnEndDrag(Ref<PointerData>) override { Log("enddrag"); }
    void OnDrop(Ref<PointerData>) override { Log("drop"); }
    void OnScroll(Ref<PointerData>) override { Log("scroll"); }
    // Leaves out the pointer id, so a handle labelled h logs "h:drag ".
    void Log(const char* what) { EventLog::text += label + ":" + what + " "; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DragHandle>& b);
};

// Hears clicks, moves and selection without being a graphic; may raise or
// try to select again from its select handler.
class PlainHandler : public DivivUvozev::EventSystems::UIBehaviour,
                     public DivivUvozev::EventSystems::IPointerClickHandler,
                     public DivivUvozev::EventSystems::IMoveHandler,
                     public DivivUvozev::EventSystems::ISelectHandler,
                     public DivivUvozev::EventSystems::IDeselectHandler,
                     public DivivUvozev::EventSystems::IUpdateSelectedHandler,
                     public DivivUvozev::EventSystems::ISubmitHandler
{
public:
    using BaseData = DivivUvozev::EventSystems::BaseEventData;
    std::string label = "?";
    // Makes the click handler raise, after its entry has been logged.
    bool raise = false;
    // When set, the update event is marked as used, which is how a handler tells the sender that
    // it has taken the event.
    bool useUpdate = false;
    // Selected from inside the select handler; null means no second selection.
    Ref<DivivUvozev::GameObject> selectOnSelect;

    void OnPointerClick(Ref<DivivUvozev::EventSystems::PointerEventData>) override;
    void OnMove(Ref<DivivUvozev::EventSystems::AxisEventData> e) override;
    void OnSelect(Ref<BaseData> e) override;
    void OnDeselect(Ref<BaseData>) override { Log("deselect"); }
    void OnUpdateSelected(Ref<BaseData> e) override
    {
        Log("update");
        if (useUpdate)
            e->Use();
    }
    void OnSubmit(Ref<BaseData>) override { Log("submit"); }
    // Takes a string rather than a plain character pointer because OnMove builds its text from the
    // direction.
    void Log(const std::string& what) { EventLog::text += label + ":" + what + " "; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<PlainHandler>& b);
};

// A raycast filter that lets every point through and runs its action once,
// the first time it is asked after being armed.
class ArmedFilter : public DivivUvozev::EventSystems::UIBehaviour, public DivivUvozev::ICanvasRaycastFilter
{
public:
    // Empty means not armed. A test can assign a new action later to arm the filter again.
    std::function<void()> action;

    bool IsRaycastLocationValid(DivivUvozev::Vector2, Ref<DivivUvozev::Camera>) override
    {
        // The action is taken out of the member before it runs. If it causes another raycast, the
        // filter is asked again while it is still running and finds nothing to run, so the action
        // cannot call itself without end. An action may also arm a new one, which is not wiped
        // afterwards.
        if (auto run = std::exchange(action, nullptr))
            run();
        return true;
    }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ArmedFilter>& b);
};

// An input module whose answers the test sets; logs its life to EventLog.
class ScriptedModule : public DivivUvozev::EventSystems::BaseInputModule
{
public:
    std::string label = "?";
    // An unsupported module is passed over even as the fallback, whereas one that merely does not
    // want activation can still become active.
    bool supported = true;
    bool wantsActivation = false;

    bool IsModuleSupported() override { return supported; }
    // The base class's own conditions still apply, so wantsActivation alone does not make a module
    // willing.
    bool ShouldActivateModule() override { return BaseInputModule::ShouldActivateModule() && wantsActivation; }
    void ActivateModule() override { Log("activate"); }
    void DeactivateModule() override { Log("deactivate"); }
    // Logged once for each frame in which this module is the active one, so a missing entry shows
    // a frame that only switched modules.
    void Process() override { Log("process"); }
    void Log(const char* what) { EventLog::text += label + ":" + what + " "; }

    using BaseInputModule::DetermineMoveDirection;
    using BaseInputModule::FindCommonRoot;
    using BaseInputModule::HandlePointerExitAndEnter;

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ScriptedModule>& b);
};

// A raycaster with fixed priorities and no camera that answers the hits it is given.
class FixedRaycaster : public DivivUvozev::EventSystems::BaseRaycaster
{
public:
    // Both priorities start at the lowest value, so two raycasters left alone tie and their hits
    // are ordered by the hits' own values. Any larger number, such as 1, ranks a raycaster first.
    int32_t sortPriority = INT32_MIN;
    int32_t renderPriority = INT32_MIN;
    // Filled in by the test without a module; Raycast sets this raycaster on the copies it hands
    // out. The hits are answered whatever the pointer's position.
    std::vector<DivivUvozev::EventSystems::RaycastResult> hits;

    void Raycast(Ref<DivivUvozev::EventSystems::PointerEventData>,
                 Ref<DivivUvozev::EventSystems::RaycastResultList> resultAppendList) override;
    Ref<DivivUvozev::Camera> eventCamera() override { return nullptr; }
    int32_t sortOrderPriority() override { return sortPriority; }
    int32_t renderOrderPriority() override { return renderPriority; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<FixedRaycaster>& b);
};

// Hears event trigger callbacks: logs its label.
class TriggerListener : public System::Object
{
public:
    // Starts empty, unlike the "?" of the other classes, so a test has to name its listener to
    // recognise it in the log.
    std::string label;
    // Logs the label and a space alone, without an event name, so "x " means that the listener x
    // was called once.
    void Heard(Ref<DivivUvozev::EventSystems::BaseEventData>) { EventLog::text += label + " "; }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TriggerListener>& b)
    {
        // The method is registered under a text name, by which a callback can find it. Renaming
        // the method means changing this string as well.
        b.Name("UITests", "TriggerListener").Method<&TriggerListener::Heard>("Heard");
    }
};

// Registers the UI core classes too, so a caller needs no separate call for them.
void RegisterEventTestClasses();
} // namespace UITesting
