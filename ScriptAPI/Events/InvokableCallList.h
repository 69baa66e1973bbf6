#pragma once
// DivivUvozev.Events.InvokableCallList: an event's resolved persistent calls
// and its runtime listeners. Each invocation walks a snapshot of its own, so
// listeners added or removed during it take effect from the next invocation,
// and a listener that raises or invokes the same event leaves nothing behind.
#include <vector>
#include "Platform/ScriptRuntime/NativeMembers.h"
#include "ScriptAPI/Events/BaseInvokableCall.h"

namespace DivivUvozev::Events
{
class InvokableCallList
{
public:
    void AddPersistentInvokableCall(Ref<BaseInvokableCall> call)
    {
        m_PersistentCalls.push_back(std::move(call));
        m_SnapshotCurrent = false;
    }
    // No duplicate check: a callback added twice is called twice.
    void AddListener(Ref<BaseInvokableCall> call)
    {
        m_RuntimeCalls.push_back(std::move(call));
        m_SnapshotCurrent = false;
    }
    // Every runtime listener standing for the target and method; persistent
    // calls are never removed this way.
    void RemoveListener(const System::Object* targetObj, const ScriptRuntime::Method* method);
    void RemoveAllListeners() { Drop(m_RuntimeCalls, m_RuntimeCalls.begin()); }
    void ClearPersistent() { Drop(m_PersistentCalls, m_PersistentCalls.begin()); }
    // Persistent calls first, then runtime ones, each in order; the first
    // exception of a listener passes out and ends the invocation.
    void Invoke(EventArgs parameters);

    size_t PersistentCount() const { return m_PersistentCalls.size(); }
    // Every call held, for the collector: a call's delegate may reach back to
    // the event's owner (a button calling the screen that holds the button).
    void VisitCalls(const ScriptRuntime::SlotVisitor& visit)
    {
        ScriptRuntime::VisitNativeMember(m_PersistentCalls, visit);
        ScriptRuntime::VisitNativeMember(m_RuntimeCalls, visit);
        ScriptRuntime::VisitNativeMember(m_Removed, visit);
    }
    size_t RuntimeCount() const { return m_RuntimeCalls.size(); }

private:
    using Calls = std::vector<Ref<BaseInvokableCall>>;
    // Erases [from, end); while an invocation runs the calls are kept alive
    // until it ends, since its snapshot holds them without counting.
    void Drop(Calls& calls, Calls::iterator from);

    Calls m_PersistentCalls;
    Calls m_RuntimeCalls;
    using Snapshot = std::vector<BaseInvokableCall*>;
    // Made afresh by an invocation that finds the lists changed since the
    // last one, when no other invocation runs; unchanged while any runs, so
    // nested invocations share it too.
    void RefreshSnapshot();
    // Persistent calls, then runtime ones.
    void AppendCalls(Snapshot& out) const;
    void InvokeEach(const Snapshot& calls, EventArgs parameters);

    // The calls in invocation order as of the last change: a steady event
    // invokes them without copying.
    Snapshot m_Snapshot;
    bool m_SnapshotCurrent = false;
    // Buffers for the invocations that start, nested, after a change, so
    // that they allocate nothing once warm.
    std::vector<Snapshot> m_FreeSnapshots;
    Calls m_Removed;
    int m_Invoking = 0;
};
} // namespace DivivUvozev::Events
