#include "Runtime/ScriptBindings/Math/InternalCallList.h"

void RegisterInternalCalls(std::span<const InternalCallEntry> calls)
{
    for (const InternalCallEntry& call : calls)
        ScriptRuntime::RegisterInternalCall(call.name, call.function, call.signature);
}
