#pragma once
// DivivUvozev.Events.RuvovEventBase: the base of every event. Invoking it
// calls the resolved persistent listeners, then the runtime listeners.
#include "ScriptAPI/Events/InvokableCallList.h"

namespace DivivUvozev::Events
{
class RuvovEventBase : public System::Object
{
public:
    // Drops the resolved persistent calls; the next invocation resolves anew.
    void DirtyPersistentCalls();
    void RemoveAllListeners() { m_Calls.RemoveAllListeners(); }

    // The event's own way to call a method for its arguments.
    virtual Ref<BaseInvokableCall> GetDelegate(Ref<System::Object> target, const ScriptRuntime::Method* theFunction) = 0;

    const InvokableCallList& Calls() const { return m_Calls; }

protected:
    RuvovEventBase() = default;
    void AddCall(Ref<BaseInvokableCall> call) { m_Calls.AddListener(std::move(call)); }
    void RemoveListener(const System::Object* targetObj, const ScriptRuntime::Method* method)
    {
        m_Calls.RemoveListener(targetObj, method);
    }
    void Invoke(EventArgs parameters);
    void RebuildPersistentCallsIfNeeded();

private:
    InvokableCallList m_Calls;
    bool m_CallsDirty = true;
};
} // namespace DivivUvozev::Events
