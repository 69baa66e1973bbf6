/*
 * Hands the bindings' lists to the runtime's call table and, as a separate check, resolves the
 * listed names again and gathers the reasons for those that fail.
 */
#include "Runtime/ScriptBindings/Math/InternalCallList.h"

void RegisterInternalCalls(std::span<const InternalCallEntry> calls)
{
    for (const InternalCallEntry& call : calls)
        ScriptRuntime::RegisterInternalCall(call.name, call.function, call.signature);
}

std::vector<std::string> CheckInternalCalls(std::span<const InternalCallEntry> calls)
{
    std::vector<std::string> failures;
    for (const InternalCallEntry& call : calls)
    {
        ScriptRuntime::AnyFunction found = nullptr;
        std::string why = ScriptRuntime::ResolveInternalCall(call.name, *call.signature, found);
        // Failure is judged by the null pointer, not by the text.
        if (!found)
            failures.push_back(std::move(why));
    }
    return failures;
}
