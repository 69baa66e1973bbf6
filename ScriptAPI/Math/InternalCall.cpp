#include "ScriptAPI/Math/InternalCall.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace DivivUvozev
{
std::string InternalCallSlot::Check() const
{
    ScriptRuntime::AnyFunction function;
    return ScriptRuntime::ResolveInternalCall(m_Lookup, m_Signature, function);
}

ScriptRuntime::AnyFunction InternalCallSlot::Resolve()
{
    ScriptRuntime::AnyFunction function;
    std::string failure = ScriptRuntime::ResolveInternalCall(m_Lookup, m_Signature, function);
    if (!function)
        ScriptRuntime::Raise<System::MissingMethodException>(failure);
    m_Function.store(function, std::memory_order_relaxed);
    return function;
}
} // namespace DivivUvozev
