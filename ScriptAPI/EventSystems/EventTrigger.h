/*
 * Declares a component that takes in seventeen kinds of UI event and funnels them into one private
 * function. ExecuteEvents finds it through the interfaces it derives from and calls the matching
 * override. The override passes its own EventTriggerType and the event data to Execute, which
 * compares that type with the eventID of the entries in delegates.
 */
#pragma once
// DivivUvozev.EventSystems.EventTrigger: hears every kind of UI event and
// invokes the serialized callbacks listed for that kind, in list order. An
// object carrying one handles every kind, so events stop bubbling at it.
#include "Platform/ScriptRuntime/List.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/EventSystems/EventInterfaces.h"
#include "ScriptAPI/Events/RuvovEvent.h"

namespace DivivUvozev::EventSystems
{
// Entry::eventID holds these values in a serializable class, so a number must keep its meaning:
// with 4 given to another kind, data that stores 4 for a click would select that kind instead. A
// new kind takes a new number.
enum class EventTriggerType : int32_t
{
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16,
};

// The interfaces are implemented whatever delegates holds. A trigger with no entry for a kind, or
// with no list at all, therefore still counts as a handler of it, and ExecuteHierarchy goes no
// further up than its object.
class EventTrigger : public MonoBehaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IDragHandler,
                     public IDropHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public ISelectHandler,
                     public IDeselectHandler,
                     public IScrollHandler,
                     public IMoveHandler,
                     public IUpdateSelectedHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IEndDragHandler,
                     public ISubmitHandler,
                     public ICancelHandler
{
public:
    // Callbacks receive the data as a BaseEventData, also for pointer and move events, so one that
    // needs the pointer's or the axis's own fields has to cast it.
    class TriggerEvent : public Events::RuvovEvent<Ref<BaseEventData>>
    {
    public:
        static void DescribeScriptClass(ScriptRuntime::ClassBuilder<TriggerEvent>& b);
    };

    // Pairs one kind of event with one callback event. Two entries may share a kind, and each then
    // runs in its turn.
    class Entry : public System::Object
    {
    public:
        // An entry whose kind is not set answers to clicks.
        EventTriggerType eventID = EventTriggerType::PointerClick;
        // Each new entry gets an event object of its own, so listeners can be added straight away.
        // It may be set to none, and Execute then passes over the entry.
        Ref<TriggerEvent> callback = MakeRef<TriggerEvent>();
        static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Entry>& b);
    };
    using EntryList = System::Collections::Generic::List<Ref<Entry>>;

    // None until set: the trigger then has no callbacks.
    Ref<EntryList> delegates;

    // The overrides differ only in the constant they pass, and it must match the interface, since
    // Execute has nothing else to tell the kinds apart.
    void OnPointerEnter(Ref<PointerEventData> eventData) override { Execute(EventTriggerType::PointerEnter, eventData); }
    void OnPointerExit(Ref<PointerEventData> eventData) override { Execute(EventTriggerType::PointerExit, eventData); }
    void OnDrag(Ref<PointerEventData> eventData) override { Execute(EventTriggerType::Drag, eventData); }
    void OnDrop(Ref<PointerEventData> eventData) override { Execute(EventTriggerType::Drop, eventData); }
    void OnPointerDown(Ref<PointerEventData> eventData) override { Execute(EventTriggerType::PointerDown, eventData); }
    void OnPointerUp(Ref<PointerEventData> eventData) override { Execute(EventTriggerType::PointerUp, eventData); }
    void OnPointerClick(Ref<PointerEventData> eventData) override { Execute(EventTriggerType::PointerClick, eventData); }
    void OnSelect(Ref<BaseEventData> eventData) override { Execute(EventTriggerType::Select, eventData); }
    void OnDeselect(Ref<BaseEventData> eventData) override { Execute(EventTriggerType::Deselect, eventData); }
    void OnScroll(Ref<PointerEventData> eventData) override { Execute(EventTriggerType::Scroll, eventData); }
    // Move carries an AxisEventData, not a PointerEventData; it reaches Execute as the common base
    // like the others.
    void OnMove(Ref<AxisEventData> eventData) override { Execute(EventTriggerType::Move, eventData); }
    void OnUpdateSelected(Ref<BaseEventData> eventData) override { Execute(EventTriggerType::UpdateSelected, eventData); }
    void OnInitializePotentialDrag(Ref<PointerEventData> eventData) override
    {
        Execute(EventTriggerType::InitializePotentialDrag, eventData);
    }
    void OnBeginDrag(Ref<PointerEventData> eventData) override { Execute(EventTriggerType::BeginDrag, eventData); }
    void OnEndDrag(Ref<PointerEventData> eventData) override { Execute(EventTriggerType::EndDrag, eventData); }
    void OnSubmit(Ref<BaseEventData> eventData) override { Execute(EventTriggerType::Submit, eventData); }
    void OnCancel(Ref<BaseEventData> eventData) override { Execute(EventTriggerType::Cancel, eventData); }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<EventTrigger>& b);

private:
    // Takes the data as the base type so that one function serves the pointer, axis and plain
    // events alike.
    void Execute(EventTriggerType id, const Ref<BaseEventData>& eventData);
};
} // namespace DivivUvozev::EventSystems
