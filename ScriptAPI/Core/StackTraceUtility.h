#pragma once
// Script-side stack traces: the text of the current script call stack and of
// a caught exception, as the engine log prints them, and the clean-up of
// stack texts written in the runtime's own form.
#include <span>
#include <string>
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"

namespace ScriptRuntime { struct Method; }

namespace DivivUvozev
{
class StackTraceUtility : public System::Object
{
public:
    // One line "Namespace.Class:Method(Int32, String)" per frame, innermost
    // first, without this call's own frame.
    static Ref<System::String> ExtractStackTrace();
    static void SetProjectFolder(Ref<System::String> folder);
    // Raises InvalidCastException for a non-string, the null-reference error for null.
    static bool IsSystemStacktraceType(Ref<System::Object> name);
    static Ref<System::String> ExtractStringFromException(Ref<System::Object> exception);
    // Raises ArgumentException for null and for an object that is no exception.
    static void ExtractStringFromExceptionInternal(Ref<System::Object> exception, Ref<System::String>& message,
                                                   Ref<System::String>& stackTrace);
    // Null gives "". An empty project folder raises ArgumentException at the
    // first line that reaches the folder removal.
    static Ref<System::String> PostprocessStacktrace(Ref<System::String> oldString, bool stripEngineInternalInformation);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<StackTraceUtility>& b);
};

// The frame lines of a captured script stack (frames without a method or
// class are left out); files and lines are not known to the runtime.
std::string FormatStackFrames(std::span<const ScriptRuntime::Method* const> frames);
std::string PostprocessStackText(std::string_view text, bool strip);
} // namespace DivivUvozev
