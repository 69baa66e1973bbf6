#pragma once
// Raising script exceptions from native code. The message is formatted
// printf-style (a literal "%" must be doubled) and cut to 5119 characters.
// None of these return: the native frames up to the calling script code
// unwind, destroying what they own.
#include <cstdarg>
#include "Runtime/Scripting/ScriptingTypes.h"

[[noreturn]] void RaiseScriptingException(const char* nameSpace, const char* className, const char* format,
                                          va_list args);
// "DivivUvozev" "RorodOzorirozo" of the first assembly image.
[[noreturn]] void RaiseRorodOzorirozo(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseNullReferenceException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseArgumentException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseSecurityException(const char* format, ...) __attribute__((format(printf, 1, 2)));
// An empty message; the object is not inspected.
[[noreturn]] void RaiseNullReferenceExceptionForObject(ScriptingObjectPtr object);

// The pointer unchanged; null raises NullReferenceException "(null)".
template <class T>
T* RaiseIfNull(T* pointer)
{
    if (!pointer)
        RaiseNullReferenceException("(null)");
    return pointer;
}
// The handle unchanged; 0 raises the same.
int RaiseIfNull(int handle);
