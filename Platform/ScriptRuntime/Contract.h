#pragma once
// SCRIPT_RUNTIME_CHECK(condition): a contract the caller must keep where
// raising a script exception is not possible (a destructor, the collector).
// Checked where RUVOV_ENABLE_ASSERTS is set: a false condition is written to
// standard error with its file and line, and the program aborts. Elsewhere
// the condition still compiles but is never evaluated.

namespace ScriptRuntime
{
[[noreturn]] void ContractBroken(const char* condition, const char* file, int line);
} // namespace ScriptRuntime

#if RUVOV_ENABLE_ASSERTS
#define SCRIPT_RUNTIME_CHECK(condition) \
    ((condition) ? (void)0 : ::ScriptRuntime::ContractBroken(#condition, __FILE__, __LINE__))
#else
#define SCRIPT_RUNTIME_CHECK(condition) ((void)sizeof(!(condition)))
#endif
