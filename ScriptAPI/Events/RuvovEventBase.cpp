/*
 * Binds an event's stored listeners to methods and runs them with the runtime ones. m_CallsDirty
 * joins the two halves: deserializing or dirtying sets it, and the next Invoke has the persistent
 * group refill m_Calls before the list is called. Binding goes from a listener's mode to a
 * parameter list, then up the class chain of its target.
 */
#include "ScriptAPI/Events/RuvovEventBase.h"
#include "Platform/ScriptRuntime/Reflection.h"
#include "Platform/ScriptRuntime/Type.h"

namespace DivivUvozev::Events
{
namespace
{
bool IsPrimitive(const ScriptRuntime::Type* type) { return type && ScriptRuntime::IsPrimitiveTypeCode(type->code); }

// Compares only primitiveness, so int against float passes here and int against an object
// parameter does not. The method must have at least as many parameters as there are types.
bool PrimitivesAgree(const ScriptRuntime::Method& method, std::span<const ScriptRuntime::Type* const> types)
{
    for (size_t i = 0; i < types.size(); ++i)
        if (IsPrimitive(types[i]) != IsPrimitive(method.params[i]))
            return false;
    return true;
}
} // namespace

void RuvovEventBase::OnAfterDeserialize()
{
    DirtyPersistentCalls();
    // Without a class the type name read from the data stays as it was.
    if (GetClass())
        m_TypeName = System::String::New(ScriptRuntime::AssemblyQualifiedName(GetClass()));
}

void RuvovEventBase::DirtyPersistentCalls()
{
    m_Calls.ClearPersistent();
    // Without the flag the next Invoke would run with the persistent listeners missing.
    m_CallsDirty = true;
}

const ScriptRuntime::Method* RuvovEventBase::FindMethod(const PersistentCall& call)
{
    return FindMethod(call.methodName(), call.target().Get(), call.mode(), ObjectArgumentClass(*call.arguments()));
}

const ScriptRuntime::Method* RuvovEventBase::FindMethod(const Ref<System::String>& name, System::Object* listener,
                                                        PersistentListenerMode mode,
                                                        const ScriptRuntime::Class* argumentType)
{
    // A null name is looked up as an empty one.
    std::string functionName = name.Get() ? name->ToUTF8() : std::string();
    const ScriptRuntime::Type* parameter = nullptr;
    switch (mode)
    {
    case PersistentListenerMode::EventDefined:
        return FindMethod_Impl(functionName, listener);
    case PersistentListenerMode::Void:
        return GetValidMethodInfo(listener, functionName, {});
    case PersistentListenerMode::Object:
        // A listener without an argument class is matched against the engine's object class.
        parameter = &(argumentType ? argumentType : EngineObjectClass())->type;
        break;
    case PersistentListenerMode::Int:
        parameter = ScriptRuntime::TypeOf<int32_t>();
        break;
    case PersistentListenerMode::Float:
        parameter = ScriptRuntime::TypeOf<float>();
        break;
    case PersistentListenerMode::String:
        parameter = ScriptRuntime::TypeOf<Ref<System::String>>();
        break;
    case PersistentListenerMode::Bool:
        parameter = ScriptRuntime::TypeOf<bool>();
        break;
    default:
        return nullptr;
    }
    const ScriptRuntime::Type* const types[] = {parameter};
    return GetValidMethodInfo(listener, functionName, types);
}

const ScriptRuntime::Method* RuvovEventBase::GetValidMethodInfo(System::Object* obj, std::string_view functionName,
                                                                std::span<const ScriptRuntime::Type* const> argumentTypes)
{
    if (!obj)
        ScriptRuntime::ThrowNullReference();
    // Declared-only limits each lookup to one class, so the loop decides the order: a static
    // "Hidden" on Listener is passed over and the instance "Hidden" of ListenerBase is found.
    constexpr int kFlags = ScriptRuntime::kBindingInstance | ScriptRuntime::kBindingPublic |
                           ScriptRuntime::kBindingNonPublic | ScriptRuntime::kBindingDeclaredOnly;
    const ScriptRuntime::Class* root = ScriptRuntime::ClassOf<System::Object>();
    // Stops short of System::Object, so a method only it declares is not found. A match that fails
    // PrimitivesAgree does not end the search; the next base is tried.
    for (const ScriptRuntime::Class* type = obj->GetClass(); type && type != root; type = type->parent)
        if (const ScriptRuntime::Method* method = ScriptRuntime::FindMethod(type, functionName, kFlags, argumentTypes))
            if (PrimitivesAgree(*method, argumentTypes))
                return method;
    return nullptr;
}

void RuvovEventBase::RebuildPersistentCallsIfNeeded()
{
    if (!m_CallsDirty)
        return;
    try
    {
        m_PersistentCalls->Initialize(m_Calls, this);
    }
    catch (...)
    {
        m_Calls.ClearPersistent();
        throw;
    }
    // Reached only when Initialize returns normally; cleared any earlier, a failed binding would
    // count as done.
    m_CallsDirty = false;
}

void RuvovEventBase::Invoke(EventArgs parameters)
{
    // Must come first; if it raises, the runtime listeners are not called either.
    RebuildPersistentCallsIfNeeded();
    m_Calls.Invoke(parameters);
}
} // namespace DivivUvozev::Events
