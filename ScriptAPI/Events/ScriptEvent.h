#pragma once
// ScriptEvent<D>: an event field over delegates of type D, the += / -= face
// of `onChanged += handler`, `onChanged -= handler`, `onChanged.Invoke()`.
//
// A call runs the list that was attached when it began, whatever its
// handlers attach, detach or reassign meanwhile; a change shows from the next
// call on. The running list is not copied: each call in progress is a frame
// on its caller's stack, chained from the event, and a list the event lets go
// of (or holds when it is destroyed) while a call runs it is parked in the
// outermost frame running it, which releases it when it ends: the moment the
// last copy of it would have been released. An event is changed and invoked
// by one thread at a time; while it is being invoked, only the invoking
// thread may change or raise it, which builds with contract checks enforce
// (System.InvalidOperationException, raised before anything changes).
#include <cstdint>
#include <type_traits>
#include <utility>
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Field.h"
#include "Platform/ScriptRuntime/Monitor.h"
#include "Platform/ScriptRuntime/Ref.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace DivivUvozev
{
template <class D>
class ScriptEvent
{
public:
    ScriptEvent() = default;
    // A copy holds the same handlers and is not being invoked.
    ScriptEvent(const ScriptEvent& other) : m_Delegate(other.m_Delegate) {}
    ScriptEvent& operator=(const ScriptEvent& other)
    {
        Replace(Ref<D>(other.m_Delegate));
        return *this;
    }
    ~ScriptEvent()
    {
        if (!m_Invoking)
            return;
        CheckThread();
        Ref<D> held = std::move(m_Delegate);
        Park(std::move(held));
        for (Frame* frame = m_Invoking; frame; frame = frame->outer)
            frame->event = nullptr;
    }

    ScriptEvent& operator+=(const Ref<D>& handler)
    {
        Replace(D::Combine(m_Delegate, handler));
        return *this;
    }
    ScriptEvent& operator-=(const Ref<D>& handler)
    {
        Replace(D::Remove(m_Delegate, handler));
        return *this;
    }
    // Nothing when no handler is attached.
    template <class... A>
    void Invoke(A&&... args)
    {
        CheckThread();
        if (D* current = m_Delegate.Get())
        {
            Frame frame(*this, *current);
            current->Invoke(std::forward<A>(args)...);
        }
    }
    const Ref<D>& Delegate() const { return m_Delegate; }

private:
    // One call in progress: the list it runs and, once the event has let go
    // of that list, the reference that keeps it alive to the frame's end.
    struct Frame
    {
        Frame(ScriptEvent& e, D& running) : event(&e), list(&running), outer(e.m_Invoking)
        {
            e.m_Invoking = this;
        }
        ~Frame()
        {
            if (event)
                event->m_Invoking = outer;
        }
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;

        ScriptEvent* event;  // null once the event is destroyed
        D* list;
        Frame* outer;
        Ref<D> parked;
#if RUVOV_ENABLE_ASSERTS
        const void* thread = ScriptRuntime::Monitor::ThreadToken();
#endif
    };

    void CheckThread() const
    {
#if RUVOV_ENABLE_ASSERTS
        if (m_Invoking && m_Invoking->thread != ScriptRuntime::Monitor::ThreadToken())
            ScriptRuntime::Raise<System::InvalidOperationException>(
                "An event is changed and raised only by the thread invoking it");
#endif
    }

    void Replace(Ref<D> next)
    {
        CheckThread();
        std::swap(m_Delegate, next);
        if (m_Invoking)
            Park(std::move(next));
    }

    // Keeps a list just let go of alive while a call runs it; released here
    // when none does, or when its outermost frame already keeps it.
    void Park(Ref<D> list)
    {
        Frame* keeper = nullptr;
        for (Frame* frame = m_Invoking; frame; frame = frame->outer)
            if (frame->list == list.Get())
                keeper = frame;
        if (keeper && !keeper->parked.Get())
            keeper->parked = std::move(list);
    }

    Ref<D> m_Delegate;  // first: the collector reads the field as this reference
    Frame* m_Invoking = nullptr;  // the innermost call in progress
};

// An event member is registered as the private, unserialised field of its
// delegate type that holds the combined handlers, so the collector follows
// the handlers' targets:
//     .Field("onChanged", &C::onChanged, kFieldPrivate | kFieldNotSerialized)
inline constexpr uint32_t kEventField = ScriptRuntime::kFieldPrivate | ScriptRuntime::kFieldNotSerialized;
} // namespace DivivUvozev

namespace ScriptRuntime
{
// An event member begins with its delegate reference, so its slot is read as
// the delegate.
template <class D>
struct ClassOfImpl<DivivUvozev::ScriptEvent<D>> : ClassOfImpl<D>
{
    static_assert(std::is_standard_layout_v<DivivUvozev::ScriptEvent<D>> &&
                      sizeof(DivivUvozev::ScriptEvent<D>) == sizeof(Ref<D>) + sizeof(void*),
                  "an event member is read as the delegate reference it begins with");
};
} // namespace ScriptRuntime
