#pragma once
// DivivUvozev.Events.InvokableCallList: an event's resolved persistent calls
// and its runtime listeners. Each invocation walks a snapshot of its own, so
// listeners added or removed during it take effect from the next invocation,
// and a listener that raises or invokes the same event leaves nothing behind.
#include <vector>
#include "ScriptAPI/Events/BaseInvokableCall.h"

namespace DivivUvozev::Events
{
class InvokableCallList
{
public:
    void AddPersistentInvokableCall(Ref<BaseInvokableCall> call) { m_PersistentCalls.push_back(std::move(call)); }
    // No duplicate check: a callback added twice is called twice.
    void AddListener(Ref<BaseInvokableCall> call) { m_RuntimeCalls.push_back(std::move(call)); }
    // Every runtime listener standing for the target and method; persistent
    // calls are never removed this way.
    void RemoveListener(const System::Object* targetObj, const ScriptRuntime::Method* method);
    void RemoveAllListeners() { m_RuntimeCalls.clear(); }
    void ClearPersistent() { m_PersistentCalls.clear(); }
    // Persistent calls first, then runtime ones, each in order; the first
    // exception of a listener passes out and ends the invocation.
    void Invoke(EventArgs parameters);

    size_t PersistentCount() const { return m_PersistentCalls.size(); }
    size_t RuntimeCount() const { return m_RuntimeCalls.size(); }

private:
    std::vector<Ref<BaseInvokableCall>> m_PersistentCalls;
    std::vector<Ref<BaseInvokableCall>> m_RuntimeCalls;
    // Snapshot buffers reused by invocations that do not nest, so a steady
    // event allocates nothing; a nested invocation takes a fresh one.
    std::vector<std::vector<Ref<BaseInvokableCall>>> m_FreeSnapshots;
};
} // namespace DivivUvozev::Events
