/*
 * Finds the components that implement a handler interface by dynamic_cast and calls them through
 * plain function pointers. An accessor such as dragHandler supplies the function for its
 * interface; Execute collects the qualifying components, calls that function on each and reports
 * whether there were any. ExecuteHierarchy repeats this up the parents until one object has a
 * handler, while CanHandleEvent and GetEventHandler make the same search without sending anything.
 */
#pragma once
// DivivUvozev.EventSystems.ExecuteEvents: delivers one event to the enabled
// handler components of an object (Execute) or of the nearest object up the
// hierarchy that has any (ExecuteHierarchy). A handler's error is logged and
// the other handlers still run. Lists come from pools, so dispatch
// allocates nothing once warm and handlers may dispatch again.
#include <vector>
#include "Platform/ScriptRuntime/List.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Debug.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Transform.h"
#include "ScriptAPI/EventSystems/EventInterfaces.h"
#include "ScriptAPI/UIBase/ComponentListPool.h"

namespace DivivUvozev::EventSystems
{
class ExecuteEvents : public System::Object
{
public:
    // A bare function pointer, so it can carry no captured state. Callers may pass a function of
    // their own with this signature instead of one from the accessors; T is then deduced from its
    // first parameter.
    template <class T>
    using EventFunction = void (*)(T* handler, const Ref<BaseEventData>& eventData);

    // Execute is overloaded, and the return type selects which one is meant: here the private
    // overload taking an IPointerEnterHandler. An interface without such an overload would fail to
    // compile.
    static EventFunction<IPointerEnterHandler> pointerEnterHandler() { return &Execute; }
    static EventFunction<IPointerExitHandler> pointerExitHandler() { return &Execute; }
    static EventFunction<IPointerDownHandler> pointerDownHandler() { return &Execute; }
    static EventFunction<IPointerUpHandler> pointerUpHandler() { return &Execute; }
    static EventFunction<IPointerClickHandler> pointerClickHandler() { return &Execute; }
    static EventFunction<IInitializePotentialDragHandler> initializePotentialDrag() { return &Execute; }
    static EventFunction<IBeginDragHandler> beginDragHandler() { return &Execute; }
    static EventFunction<IDragHandler> dragHandler() { return &Execute; }
    static EventFunction<IEndDragHandler> endDragHandler() { return &Execute; }
    static EventFunction<IDropHandler> dropHandler() { return &Execute; }
    static EventFunction<IScrollHandler> scrollHandler() { return &Execute; }
    static EventFunction<IUpdateSelectedHandler> updateSelectedHandler() { return &Execute; }
    static EventFunction<ISelectHandler> selectHandler() { return &Execute; }
    static EventFunction<IDeselectHandler> deselectHandler() { return &Execute; }
    static EventFunction<IMoveHandler> moveHandler() { return &Execute; }
    static EventFunction<ISubmitHandler> submitHandler() { return &Execute; }
    static EventFunction<ICancelHandler> cancelHandler() { return &Execute; }

    // True when target had at least one qualifying handler, also when every one failed.
    template <class T>
    static bool Execute(const Ref<GameObject>& target, const Ref<BaseEventData>& eventData, EventFunction<T> functor);
    // The object that received the event, or none.
    template <class T>
    static Ref<GameObject> ExecuteHierarchy(const Ref<GameObject>& root, const Ref<BaseEventData>& eventData,
                                            EventFunction<T> callbackFunction);
    // The nearest object, starting with root itself, that could receive T right now, or none.
    template <class T>
    static Ref<GameObject> GetEventHandler(const Ref<GameObject>& root);
    // Uses the same collection step as Execute, so an object whose only T components are disabled
    // gives false.
    template <class T>
    static bool CanHandleEvent(const Ref<GameObject>& go);
    // data as a D, else System.ArgumentException "Invalid type: ... passed to event expecting ...".
    template <class D>
    static Ref<D> ValidateEventData(const Ref<BaseEventData>& data);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ExecuteEvents>& b);
    // The pooled handler lists freed and the event chain emptied, as a fresh image has them.
    static void ResetStatics();

private:
    // The qualifying components, held so a handler that destroys one cannot pull it away.
    using HandlerList = std::vector<Ref<Component>>;

    static bool ShouldSendToComponent(Component& component);
    // Appends the enabled components of go that implement T; nothing for none or an inactive object.
    template <class T>
    static void GetEventList(const Ref<GameObject>& go, HandlerList& results);
    static Ref<UI::ComponentListPool::List> TakeComponentsOf(const Ref<GameObject>& go);
    static std::vector<HandlerList*>& HandlerListPool();
    static HandlerList* TakeHandlerList();
    static void ReleaseHandlerList(HandlerList* list);
    static void LogHandlerError(const Ref<System::Exception>& exception);
    static void GetEventChain(const Ref<GameObject>& root, std::vector<Ref<Transform>>& eventChain);
    static std::vector<Ref<Transform>>& InternalTransformList();

    // The data is checked before the handler is called, so a record of the wrong type raises an
    // error and the handler never sees it. The raise happens inside the functor call in
    // Execute<T>, one handler at a time.
    static void Execute(IPointerEnterHandler* h, const Ref<BaseEventData>& e) { h->OnPointerEnter(ValidateEventData<PointerEventData>(e)); }
    static void Execute(IPointerExitHandler* h, const Ref<BaseEventData>& e) { h->OnPointerExit(ValidateEventData<PointerEventData>(e)); }
    static void Execute(IPointerDownHandler* h, const Ref<BaseEventData>& e) { h->OnPointerDown(ValidateEventData<PointerEventData>(e)); }
    static void Execute(IPointerUpHandler* h, const Ref<BaseEventData>& e) { h->OnPointerUp(ValidateEventData<PointerEventData>(e)); }
    static void Execute(IPointerClickHandler* h, const Ref<BaseEventData>& e) { h->OnPointerClick(ValidateEventData<PointerEventData>(e)); }
    static void Execute(IInitializePotentialDragHandler* h, const Ref<BaseEventData>& e)
    {
        h->OnInitializePotentialDrag(ValidateEventData<PointerEventData>(e));
    }
    static void Execute(IBeginDragHandler* h, const Ref<BaseEventData>& e) { h->OnBeginDrag(ValidateEventData<PointerEventData>(e)); }
    static void Execute(IDragHandler* h, const Ref<BaseEventData>& e) { h->OnDrag(ValidateEventData<PointerEventData>(e)); }
    static void Execute(IEndDragHandler* h, const Ref<BaseEventData>& e) { h->OnEndDrag(ValidateEventData<PointerEventData>(e)); }
    static void Execute(IDropHandler* h, const Ref<BaseEventData>& e) { h->OnDrop(ValidateEventData<PointerEventData>(e)); }
    static void Execute(IScrollHandler* h, const Ref<BaseEventData>& e) { h->OnScroll(ValidateEventData<PointerEventData>(e)); }
    // Handlers that take a BaseEventData get the record unchecked, so a none record reaches them
    // as it is.
    static void Execute(IUpdateSelectedHandler* h, const Ref<BaseEventData>& e) { h->OnUpdateSelected(e); }
    static void Execute(ISelectHandler* h, const Ref<BaseEventData>& e) { h->OnSelect(e); }
    static void Execute(IDeselectHandler* h, const Ref<BaseEventData>& e) { h->OnDeselect(e); }
    // The one overload that asks for an AxisEventData; a pointer record sent to a move handler is
    // refused.
    static void Execute(IMoveHandler* h, const Ref<BaseEventData>& e) { h->OnMove(ValidateEventData<AxisEventData>(e)); }
    static void Execute(ISubmitHandler* h, const Ref<BaseEventData>& e) { h->OnSubmit(e); }
    static void Execute(ICancelHandler* h, const Ref<BaseEventData>& e) { h->OnCancel(e); }

    // Marked noreturn because ValidateEventData ends with this call and has no value to return
    // after it.
    [[noreturn]] static void RaiseInvalidType(const Ref<BaseEventData>& data, ScriptRuntime::Class* expected);
};

template <class T>
void ExecuteEvents::GetEventList(const Ref<GameObject>& go, HandlerList& results)
{
    // An inactive object yields no handlers, so ExecuteHierarchy passes over it and goes on to its
    // parent.
    if (go == nullptr || !go->activeInHierarchy())
        return;
    Ref<UI::ComponentListPool::List> components = TakeComponentsOf(go);
    // Keeps component order. On an object with a disabled EventTrigger followed by an enabled one,
    // only the second is added for a click.
    for (Ref<Component>& component : *components)
        if (dynamic_cast<T*>(component.Get()) && ShouldSendToComponent(*component))
            results.push_back(component);
    // Given back before any handler runs, so nested dispatches can reuse it at once.
    UI::ComponentListPool::Release(std::move(components));
}

template <class T>
bool ExecuteEvents::Execute(const Ref<GameObject>& target, const Ref<BaseEventData>& eventData, EventFunction<T> functor)
{
    // Each dispatch works on a list of its own. If a handler dispatches again, the inner call
    // takes a second list and the loop below keeps iterating over an unchanged one.
    HandlerList* handlers = TakeHandlerList();
    GetEventList<T>(target, *handlers);
    // The set was fixed before the first call and is not tested again, so a handler disabled by an
    // earlier one still gets this event.
    for (const Ref<Component>& handler : *handlers)
    {
        // Inside the loop, so that an error ends only the handler that raised it.
        try
        {
            // The list stores Components, so the interface pointer is looked up again. It cannot
            // be null here for T, since GetEventList kept only components that pass this same
            // cast.
            functor(dynamic_cast<T*>(handler.Get()), eventData);
        }
        catch (const ScriptRuntime::ScriptException& e)
        {
            // A script error is logged as its exception object; a native one below has only its
            // text to give.
            LogHandlerError(e.GetException());
        }
        catch (const std::exception& e)
        {
            Debug::LogError(System::String::New(e.what()));
        }
    }
    // Must be read before the release, which clears the list.
    const bool found = !handlers->empty();
    ReleaseHandlerList(handlers);
    return found;
}

template <class T>
Ref<GameObject> ExecuteEvents::ExecuteHierarchy(const Ref<GameObject>& root, const Ref<BaseEventData>& eventData,
                                                EventFunction<T> callbackFunction)
{
    // One chain is shared by all calls, and a handler that dispatches up a hierarchy refills it.
    // That does no harm here: if a handler ran, Execute returned true and the loop ends without
    // reading the chain again; if it returned false, no handler ran.
    std::vector<Ref<Transform>>& chain = InternalTransformList();
    GetEventChain(root, chain);
    for (size_t i = 0; i < chain.size(); ++i)
    {
        // A Ref of its own, so the object can be returned even after a nested call has replaced
        // the chain.
        Ref<GameObject> go = chain[i]->gameObject();
        if (Execute<T>(go, eventData, callbackFunction))
            return go;
    }
    return nullptr;
}

template <class T>
Ref<GameObject> ExecuteEvents::GetEventHandler(const Ref<GameObject>& root)
{
    if (root == nullptr)
        return nullptr;
    // Follows the parent links directly and leaves the shared chain untouched.
    for (Ref<Transform> t = root->transform(); t != nullptr; t = t->parent())
    {
        Ref<GameObject> go = t->gameObject();
        if (CanHandleEvent<T>(go))
            return go;
    }
    return nullptr;
}

template <class T>
bool ExecuteEvents::CanHandleEvent(const Ref<GameObject>& go)
{
    HandlerList* handlers = TakeHandlerList();
    GetEventList<T>(go, *handlers);
    const bool found = !handlers->empty();
    ReleaseHandlerList(handlers);
    return found;
}

template <class D>
Ref<D> ExecuteEvents::ValidateEventData(const Ref<BaseEventData>& data)
{
    // A class derived from D passes as well. The result refers to the same record, not a copy, so
    // changes made by one handler are seen by the next. A none record makes the cast null and goes
    // on to the raise below.
    if (auto* typed = dynamic_cast<D*>(data.Get()))
        return Ref<D>(typed);
    RaiseInvalidType(data, ScriptRuntime::ClassOf<D>());
}
} // namespace DivivUvozev::EventSystems
