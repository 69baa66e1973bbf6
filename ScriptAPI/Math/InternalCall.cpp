/*
 * Looks up a slot's function by lookup string and signature. Check reports the failure text, while
 * Resolve raises it, or caches the address for later calls.
 */
#include "ScriptAPI/Math/InternalCall.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace DivivUvozev
{
std::string InternalCallSlot::Check() const
{
    ScriptRuntime::AnyFunction function;
    // The address found is dropped, so a check leaves the slot's cache as it was.
    return ScriptRuntime::ResolveInternalCall(m_Lookup, m_Signature, function);
}

ScriptRuntime::AnyFunction InternalCallSlot::Resolve()
{
    ScriptRuntime::AnyFunction function;
    std::string failure = ScriptRuntime::ResolveInternalCall(m_Lookup, m_Signature, function);
    // Raising before the store keeps the cache empty after a failure, so the next call looks the
    // function up again.
    if (!function)
        ScriptRuntime::Raise<System::MissingMethodException>(failure);
    m_Function.store(function, std::memory_order_relaxed);
    return function;
}

std::vector<std::string> CheckInternalCallLists(std::initializer_list<InternalCallList> lists)
{
    std::vector<std::string> failures;
    for (InternalCallList list : lists)
        for (const InternalCallSlot* slot : list)
            if (std::string failure = slot->Check(); !failure.empty())
                failures.push_back(std::move(failure));
    // An empty result means that every listed slot resolved.
    return failures;
}
} // namespace DivivUvozev
