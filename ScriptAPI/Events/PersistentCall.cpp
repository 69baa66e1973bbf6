/*
 * Turns stored listeners into calls an event can run. PersistentCallGroup::Initialize walks the
 * stored list and asks GetRuntimeCall for each valid entry; that finds the method through the
 * event and picks a call class by the stored mode. An entry for which no method is found yields
 * null and is left out.
 */
#include "ScriptAPI/Events/PersistentCall.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "ScriptAPI/Events/InvokableCall.h"
#include "ScriptAPI/Events/RuvovEventBase.h"

namespace DivivUvozev::Events
{
namespace
{
// Covers a null pointer as well as an object that still exists but reports itself as null.
bool IsEngineNull(const System::Object* o) { return !o || o->IsScriptNull(); }
bool HasText(const Ref<System::String>& s) { return s.Get() && !s->ToUTF8().empty(); }
} // namespace

const ScriptRuntime::Class* ObjectArgumentClass(const ArgumentCache& arguments)
{
    // An empty name and a name that no longer resolves both end at the engine object class.
    if (HasText(arguments.ruvovObjectArgumentAssemblyTypeName()))
        if (const ScriptRuntime::Class* named =
                ScriptRuntime::GetType(arguments.ruvovObjectArgumentAssemblyTypeName()->ToUTF8()))
            return named;
    return EngineObjectClass();
}

const ScriptRuntime::Class* EngineObjectClass()
{
    if (const ScriptRuntime::Class* engineObject = ScriptRuntime::GetType("DivivUvozev.Object"))
        return engineObject;
    return ScriptRuntime::ClassOf<System::Object>();
}

bool PersistentCall::IsValid() const { return !IsEngineNull(m_Target.Get()) && HasText(m_MethodName); }

Ref<BaseInvokableCall> PersistentCall::GetRuntimeCall(RuvovEventBase* theEvent) const
{
    // Off is the one state tested, so EditorAndRuntime and RuntimeOnly behave alike here.
    if (m_CallState == RuvovEventCallState::Off || !theEvent)
        return nullptr;
    const ScriptRuntime::Method* method = theEvent->FindMethod(*this);
    if (!method)
        return nullptr;
    const ArgumentCache& args = *m_Arguments;
    switch (m_Mode)
    {
    case PersistentListenerMode::EventDefined:
        // The one mode that passes on the event's own arguments; the others use a stored value or
        // none.
        return theEvent->GetDelegate(m_Target, method);
    case PersistentListenerMode::Object:
        return GetObjectCall(m_Target, method, args);
    case PersistentListenerMode::Float:
        return MakeRef<CachedInvokableCall<float>>(m_Target, method, args.floatArgument());
    case PersistentListenerMode::Int:
        return MakeRef<CachedInvokableCall<int32_t>>(m_Target, method, args.intArgument());
    case PersistentListenerMode::String:
        return MakeRef<CachedInvokableCall<Ref<System::String>>>(m_Target, method, args.stringArgument());
    case PersistentListenerMode::Bool:
        return MakeRef<CachedInvokableCall<bool>>(m_Target, method, args.boolArgument());
    case PersistentListenerMode::Void:
        return MakeRef<InvokableCall<>>(m_Target, method);
    }
    // Reached when stored data holds a mode outside the enum, such as 7.
    return nullptr;
}

Ref<BaseInvokableCall> PersistentCall::GetObjectCall(Ref<System::Object> target, const ScriptRuntime::Method* method,
                                                     const ArgumentCache& arguments)
{
    // One shared reference form serves every parameter class; the class test
    // is made here, once, instead of by a call class per parameter class.
    const ScriptRuntime::Class* type = ObjectArgumentClass(arguments);
    Ref<System::Object> value = arguments.ruvovObjectArgument();
    // A mismatch does not drop the listener: it is still called, with null as its argument.
    if (!IsEngineNull(value.Get()) && !value->GetClass()->IsSubclassOf(type))
        value = nullptr;
    return MakeRef<CachedInvokableCall<Ref<System::Object>>>(std::move(target), method, value);
}

void PersistentCallGroup::Initialize(InvokableCallList& invokableList, RuvovEventBase* ruvovEventBase) const
{
    for (int i = 0; i < m_Calls->Count(); ++i)
    {
        const Ref<PersistentCall>& call = (*m_Calls)[i];
        // The list may hold null entries, so the pointer is tested before IsValid is called on it.
        if (!call.Get() || !call->IsValid())
            continue;
        if (Ref<BaseInvokableCall> bound = call->GetRuntimeCall(ruvovEventBase); bound.Get())
            invokableList.AddPersistentInvokableCall(std::move(bound));
    }
}
} // namespace DivivUvozev::Events
