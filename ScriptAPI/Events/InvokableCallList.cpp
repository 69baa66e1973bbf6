/*
 * Runs an event's calls from snapshots of raw pointers, so that listeners may change the lists
 * while they run. A change marks the shared snapshot stale, Drop parks removed calls in m_Removed
 * during an invocation, and the last InvokeEach to finish releases them.
 */
#include "ScriptAPI/Events/InvokableCallList.h"
#include <algorithm>

namespace DivivUvozev::Events
{
void InvokableCallList::Drop(Calls& calls, Calls::iterator from)
{
    m_SnapshotCurrent = false;
    if (m_Invoking > 0)
        m_Removed.insert(m_Removed.end(), from, calls.end());
    calls.erase(from, calls.end());
}

void InvokableCallList::RemoveListener(const System::Object* targetObj, const ScriptRuntime::Method* method)
{
    // A partition, unlike std::remove_if, leaves the rejected calls intact behind the kept ones,
    // and Drop still needs them there. Being stable, it also preserves the listeners' order.
    auto kept = std::stable_partition(m_RuntimeCalls.begin(), m_RuntimeCalls.end(),
                                      [&](const Ref<BaseInvokableCall>& call) { return !call->Find(targetObj, method); });
    Drop(m_RuntimeCalls, kept);
}

void InvokableCallList::AppendCalls(Snapshot& out) const
{
    for (const Calls* calls : {&m_PersistentCalls, &m_RuntimeCalls})
        for (const Ref<BaseInvokableCall>& call : *calls)
            out.push_back(call.Get());
}

void InvokableCallList::RefreshSnapshot()
{
    m_Snapshot.clear();
    AppendCalls(m_Snapshot);
    m_SnapshotCurrent = true;
}

void InvokableCallList::InvokeEach(const Snapshot& calls, EventArgs parameters)
{
    // A destructor, so that the depth also falls when a listener throws.
    struct Release
    {
        InvokableCallList& list;
        ~Release()
        {
            if (--list.m_Invoking == 0)
                list.m_Removed.clear();
        }
    } release{*this};
    ++m_Invoking;
    for (BaseInvokableCall* call : calls)
        call->Invoke(parameters);
}

void InvokableCallList::Invoke(EventArgs parameters)
{
    // Rebuilding while m_Invoking is above zero would clear the vector an outer loop is walking.
    if (!m_SnapshotCurrent && m_Invoking == 0)
        RefreshSnapshot();
    if (m_SnapshotCurrent)
    {
        InvokeEach(m_Snapshot, parameters);
        return;
    }
    // Nested in an invocation whose listeners changed the lists: a snapshot
    // of its own, leaving the shared one to the invocations still walking it.
    Snapshot executing;
    if (!m_FreeSnapshots.empty())
    {
        executing = std::move(m_FreeSnapshots.back());
        m_FreeSnapshots.pop_back();
    }
    AppendCalls(executing);
    struct Recycle
    {
        InvokableCallList& list;
        Snapshot& calls;
        ~Recycle()
        {
            // clear() keeps the capacity, which the next nested invocation reuses.
            calls.clear();
            list.m_FreeSnapshots.push_back(std::move(calls));
        }
    } recycle{*this, executing};
    InvokeEach(executing, parameters);
}
} // namespace DivivUvozev::Events
