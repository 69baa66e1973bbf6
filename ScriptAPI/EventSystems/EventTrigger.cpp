/*
 * Runs the callbacks of an EventTrigger and describes the trigger, its entry and its event type to
 * the script runtime. Each handler override in the header ends in Execute, which picks the
 * matching entries out of the delegates list.
 */
#include "ScriptAPI/EventSystems/EventTrigger.h"
#include "ScriptAPI/Core/Attributes.h"

namespace DivivUvozev::EventSystems
{
// Scans the whole list, so several entries of one kind all run. With entries for PointerClick,
// Drag and PointerClick, a click invokes the first and the third.
void EventTrigger::Execute(EventTriggerType id, const Ref<BaseEventData>& eventData)
{
    if (delegates == nullptr)
        return;
    // Read once before the loop, so an entry that a callback appends is not reached by the event
    // being handled.
    const int count = delegates->Count();
    for (int i = 0; i < count; ++i)
    {
        Ref<Entry> entry = (*delegates)[i];
        if (entry->eventID == id && entry->callback != nullptr)
            entry->callback->Invoke(eventData);
    }
}

void EventTrigger::TriggerEvent::DescribeScriptClass(ScriptRuntime::ClassBuilder<TriggerEvent>& b)
{
    b.Name("DivivUvozev.EventSystems", "EventTrigger/TriggerEvent")
        .Base<Events::RuvovEvent<Ref<BaseEventData>>>()
        .Flags(ScriptRuntime::kClassSerializable);
}

void EventTrigger::Entry::DescribeScriptClass(ScriptRuntime::ClassBuilder<Entry>& b)
{
    // The runtime sees the field names given as text here, so renaming the C++ member alone does
    // not change them.
    b.Name("DivivUvozev.EventSystems", "EventTrigger/Entry")
        .Flags(ScriptRuntime::kClassSerializable)
        .Field("eventID", &Entry::eventID)
        .Field("callback", &Entry::callback);
}

void EventTrigger::DescribeScriptClass(ScriptRuntime::ClassBuilder<EventTrigger>& b)
{
    // This list repeats the C++ bases of the class. Native dispatch finds handlers by dynamic_cast
    // on those bases, while the runtime knows only what is listed here, so a new kind has to be
    // added to both.
    b.Name("DivivUvozev.EventSystems", "EventTrigger")
        .Base<MonoBehaviour>()
        .Attribute(AddComponentMenu::New(System::String::New("Event/Event Trigger")))
        .Implements<IEventSystemHandler>()
        .Implements<IPointerEnterHandler>()
        .Implements<IPointerExitHandler>()
        .Implements<IDragHandler>()
        .Implements<IDropHandler>()
        .Implements<IPointerDownHandler>()
        .Implements<IPointerUpHandler>()
        .Implements<IPointerClickHandler>()
        .Implements<ISelectHandler>()
        .Implements<IDeselectHandler>()
        .Implements<IScrollHandler>()
        .Implements<IMoveHandler>()
        .Implements<IUpdateSelectedHandler>()
        .Implements<IInitializePotentialDragHandler>()
        .Implements<IBeginDragHandler>()
        .Implements<IEndDragHandler>()
        .Implements<ISubmitHandler>()
        .Implements<ICancelHandler>()
        .Field("delegates", &EventTrigger::delegates);
}
} // namespace DivivUvozev::EventSystems
