#pragma once
// DivivUvozev.Events.RuvovEventBase: the base of every event. Invoking it
// calls the persistent listeners, resolved by name on the first invocation
// after their data changed, then the runtime listeners.
#include <span>
#include "ScriptAPI/Events/InvokableCallList.h"
#include "ScriptAPI/Events/PersistentCall.h"

namespace DivivUvozev::Events
{
class RuvovEventBase : public System::Object
{
public:
    // ISerializationCallbackReceiver: after the serialized fields were read
    // the resolved persistent calls are dropped; runtime listeners stay.
    void OnBeforeSerialize() {}
    void OnAfterDeserialize();

    // Drops the resolved persistent calls; the next invocation resolves anew.
    void DirtyPersistentCalls();
    void RemoveAllListeners() { m_Calls.RemoveAllListeners(); }

    // The method a persistent listener names, for its mode; null when none.
    const ScriptRuntime::Method* FindMethod(const PersistentCall& call);
    const ScriptRuntime::Method* FindMethod(const Ref<System::String>& name, System::Object* listener,
                                            PersistentListenerMode mode, const ScriptRuntime::Class* argumentType);
    // An instance method of that name (public or not, never static) on obj's
    // class or the nearest base declaring one, whose parameters match the
    // types and agree with them on being primitive. A null obj raises the
    // null-reference error.
    static const ScriptRuntime::Method* GetValidMethodInfo(System::Object* obj, std::string_view functionName,
                                                           std::span<const ScriptRuntime::Type* const> argumentTypes);

    // The event's own way to find and call a method for its arguments
    // (persistent mode EventDefined).
    virtual const ScriptRuntime::Method* FindMethod_Impl(std::string_view name, System::Object* targetObj) = 0;
    virtual Ref<BaseInvokableCall> GetDelegate(Ref<System::Object> target, const ScriptRuntime::Method* theFunction) = 0;

    const InvokableCallList& Calls() const { return m_Calls; }
    const Ref<PersistentCallGroup>& PersistentCalls() const { return m_PersistentCalls; }
    const Ref<System::String>& TypeName() const { return m_TypeName; }

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<RuvovEventBase>& b);
    static void VisitReferences(System::Object& event, const ScriptRuntime::SlotVisitor& visit);

protected:
    RuvovEventBase() = default;
    void AddCall(Ref<BaseInvokableCall> call) { m_Calls.AddListener(std::move(call)); }
    void RemoveListener(const System::Object* targetObj, const ScriptRuntime::Method* method)
    {
        m_Calls.RemoveListener(targetObj, method);
    }
    void Invoke(EventArgs parameters);
    // A binding that raises leaves the event dirty with no resolved calls,
    // so a later attempt starts again from the first listener.
    void RebuildPersistentCallsIfNeeded();

private:
    InvokableCallList m_Calls;
    Ref<PersistentCallGroup> m_PersistentCalls = MakeRef<PersistentCallGroup>();  // serialized ("m_PersistentListeners")
    Ref<System::String> m_TypeName;  // serialized: the assembly-qualified name of the event's class
    bool m_CallsDirty = true;
};
} // namespace DivivUvozev::Events
