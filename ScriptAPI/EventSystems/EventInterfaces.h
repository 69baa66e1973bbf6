/*
 * Declares one abstract interface per UI event, each with a single method that takes the event's
 * record. Pointer, drag, drop and scroll events carry a PointerEventData, moves an AxisEventData,
 * and the selection, submit and cancel events the plain BaseEventData. ExecuteEvents sends them;
 * the event system and the input modules decide when.
 */
#pragma once
// The handler interfaces of the UI events. A component receives a kind of
// event by implementing its interface; every interface extends the marker
// IEventSystemHandler (virtually, so a component may implement many).
#include "ScriptAPI/EventSystems/BaseEventData.h"
#include "ScriptAPI/EventSystems/PointerEventData.h"

namespace DivivUvozev::EventSystems
{
// As a virtual base it occurs once in a component with many handlers, so converting the component
// to it is unambiguous. Going back down to one interface needs dynamic_cast, since static_cast
// cannot leave a virtual base.
class IEventSystemHandler
{
public:
    virtual ~IEventSystemHandler() = default;
};

// Also sent to ancestors of the object under the pointer, up to but not including one the pointer
// was already within.
class IPointerEnterHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnPointerEnter(Ref<PointerEventData> eventData) = 0;
};

// Runs while the record's pointerEnter still names the object being left.
class IPointerExitHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnPointerExit(Ref<PointerEventData> eventData) = 0;
};

class IPointerDownHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnPointerDown(Ref<PointerEventData> eventData) = 0;
};

class IPointerUpHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnPointerUp(Ref<PointerEventData> eventData) = 0;
};

class IPointerClickHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnPointerClick(Ref<PointerEventData> eventData) = 0;
};

class IInitializePotentialDragHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnInitializePotentialDrag(Ref<PointerEventData> eventData) = 0;
};

class IBeginDragHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnBeginDrag(Ref<PointerEventData> eventData) = 0;
};

class IDragHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnDrag(Ref<PointerEventData> eventData) = 0;
};

class IEndDragHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnEndDrag(Ref<PointerEventData> eventData) = 0;
};

class IDropHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnDrop(Ref<PointerEventData> eventData) = 0;
};

class IScrollHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnScroll(Ref<PointerEventData> eventData) = 0;
};

class IUpdateSelectedHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnUpdateSelected(Ref<BaseEventData> eventData) = 0;
};

// Runs after the system has stored the new selection. Selecting another object from here is
// refused.
class ISelectHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnSelect(Ref<BaseEventData> eventData) = 0;
};

// Runs before the selection changes, so the system still reports the old object as selected.
class IDeselectHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnDeselect(Ref<BaseEventData> eventData) = 0;
};

// Modules reuse one axis record, so copy the values rather than keep the reference.
class IMoveHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnMove(Ref<AxisEventData> eventData) = 0;
};

class ISubmitHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnSubmit(Ref<BaseEventData> eventData) = 0;
};

class ICancelHandler : public virtual IEventSystemHandler
{
public:
    virtual void OnCancel(Ref<BaseEventData> eventData) = 0;
};
} // namespace DivivUvozev::EventSystems
