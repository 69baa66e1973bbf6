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
// last copy of it would have been released.
//
// One thread at a time changes, raises or destroys an event: even two raises
// with no change may not run on two threads at once, as each records itself
// in the event. While it is being invoked, only the invoking thread may touch
// it, which builds with contract checks enforce: a change or raise from
// another thread raises System.InvalidOperationException before anything
// changes; destroying it from another thread aborts with a report, as a
// destructor cannot raise. A raise is not a safe point for the cycle
// collector (checked likewise).
#include <atomic>
#include <cstdint>
#include <type_traits>
#include <utility>
#include "Platform/ScriptRuntime/ClassOf.h"
#include "Platform/ScriptRuntime/Collector.h"
#include "Platform/ScriptRuntime/Contract.h"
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
        CheckThread();
        Replace(Ref<D>(other.m_Delegate));
        return *this;
    }
    // A move takes the handlers and leaves the source empty, as if it were
    // assigned an empty event (so a call running it keeps its list).
    ScriptEvent(ScriptEvent&& other) : m_Delegate(other.TakeDelegate()) {}
    ScriptEvent& operator=(ScriptEvent&& other)
    {
        CheckThread();
        if (&other != this)
            Replace(other.TakeDelegate());
        return *this;
    }
    ~ScriptEvent()
    {
        Frame* const invoking = Invoking();
        if (!invoking)
            return;
        SCRIPT_RUNTIME_CHECK(OnInvokingThread());
        Ref<D> held = std::move(m_Delegate);
        Park(std::move(held));
        for (Frame* frame = invoking; frame; frame = frame->outer)
            frame->event = nullptr;
    }

    ScriptEvent& operator+=(const Ref<D>& handler)
    {
        CheckThread();
        Replace(D::Combine(m_Delegate, handler));
        return *this;
    }
    ScriptEvent& operator-=(const Ref<D>& handler)
    {
        CheckThread();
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
        Frame(ScriptEvent& e, D& running) : event(&e), list(&running), outer(e.Invoking()) { e.SetInvoking(this); }
        ~Frame()
        {
            if (event)
                event->SetInvoking(outer);
        }
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;

        ScriptEvent* event;  // null once the event is destroyed
        D* list;
        Frame* outer;
        Ref<D> parked;
#if RUVOV_ENABLE_ASSERTS
        const void* thread = ScriptRuntime::Monitor::ThreadToken();
        ScriptRuntime::RaiseInProgress raise;
#endif
    };

    Frame* Invoking() const
    {
#if RUVOV_ENABLE_ASSERTS
        return m_Invoking.load(std::memory_order_relaxed);
#else
        return m_Invoking;
#endif
    }
    void SetInvoking(Frame* frame)
    {
#if RUVOV_ENABLE_ASSERTS
        m_Invoking.store(frame, std::memory_order_relaxed);
#else
        m_Invoking = frame;
#endif
    }

    // Whether no call is in progress, or the calling thread runs it.
    bool OnInvokingThread() const
    {
#if RUVOV_ENABLE_ASSERTS
        const Frame* invoking = Invoking();
        return !invoking || invoking->thread == ScriptRuntime::Monitor::ThreadToken();
#else
        return true;
#endif
    }
    void CheckThread() const
    {
        if (!OnInvokingThread())
            ScriptRuntime::Raise<System::InvalidOperationException>(
                "An event is changed and raised only by the thread invoking it");
    }

    // The caller has checked the thread.
    void Replace(Ref<D> next)
    {
        std::swap(m_Delegate, next);
        if (Invoking())
            Park(std::move(next));
    }
    // The handlers, leaving this event empty.
    Ref<D> TakeDelegate()
    {
        CheckThread();
        Ref<D> taken = m_Delegate;
        Replace(Ref<D>());
        return taken;
    }

    // Keeps a list just let go of alive while a call runs it; released here
    // when none does, or when its outermost frame already keeps it.
    void Park(Ref<D> list)
    {
        Frame* keeper = nullptr;
        for (Frame* frame = Invoking(); frame; frame = frame->outer)
            if (frame->list == list.Get())
                keeper = frame;
        if (keeper && !keeper->parked.Get())
            keeper->parked = std::move(list);
    }

    Ref<D> m_Delegate;  // first: the collector reads the field as this reference
#if RUVOV_ENABLE_ASSERTS
    // The innermost call in progress; CheckThread reads it from any thread.
    std::atomic<Frame*> m_Invoking{nullptr};
#else
    Frame* m_Invoking = nullptr;  // the innermost call in progress
#endif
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
