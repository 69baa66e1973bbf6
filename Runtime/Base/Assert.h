#pragma once
// RUVOV_ASSERT(condition): an invariant the code relies on ("the caller holds
// the object mutex"). Checked where RUVOV_ENABLE_ASSERTS is set (Debug and
// sanitizer builds): a false condition prints it with its file and line and
// aborts. Elsewhere the condition still compiles but is never evaluated.

// Prints "Assertion failed: <condition>" with file and line, then aborts.
[[noreturn]] void AssertionFailed(const char* condition, const char* file, int line);

#if RUVOV_ENABLE_ASSERTS
#define RUVOV_ASSERT(condition) ((condition) ? (void)0 : ::AssertionFailed(#condition, __FILE__, __LINE__))
constexpr bool kAssertsEnabled = true;
#else
#define RUVOV_ASSERT(condition) ((void)sizeof(!(condition)))
constexpr bool kAssertsEnabled = false;
#endif
