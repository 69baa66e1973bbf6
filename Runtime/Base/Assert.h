#pragma once
// RUVOV_ASSERT(condition): a contract the caller must keep ("the caller holds
// the object mutex", "the index is in range", "called on the main thread").
// Checked where RUVOV_ENABLE_ASSERTS is set (Debug and sanitizer builds): a
// false condition goes to the assertion handler, whose default prints it with
// its file and line through the engine's log and aborts. Elsewhere the
// condition still compiles but is never evaluated.

// Receives a failed condition with its file and line. A handler that returns
// lets the program go on after the assertion; the default never returns.
using AssertionHandler = void (*)(const char* condition, const char* file, int line);

// Installs handler (null: the default) and returns the one it replaces, so a
// test can put it back. Safe to call while other threads assert.
AssertionHandler SetAssertionHandler(AssertionHandler handler);

// The default: "Assertion failed: <condition>\n(Filename: <file> Line: <line>)"
// on the log's standard error stream, then abort.
[[noreturn]] void DefaultAssertionHandler(const char* condition, const char* file, int line);

// Hands the failure to the installed handler.
void AssertionFailed(const char* condition, const char* file, int line);

#if RUVOV_ENABLE_ASSERTS
#define RUVOV_ASSERT(condition) ((condition) ? (void)0 : ::AssertionFailed(#condition, __FILE__, __LINE__))
constexpr bool kAssertsEnabled = true;
#else
#define RUVOV_ASSERT(condition) ((void)sizeof(!(condition)))
constexpr bool kAssertsEnabled = false;
#endif
