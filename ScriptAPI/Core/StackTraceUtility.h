#pragma once
// Script-side stack traces: the text of the current script call stack and of
// a caught exception, as the engine log prints them.
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"

namespace DivivUvozev
{
class StackTraceUtility : public System::Object
{
public:
    // One line "Namespace.Class:Method()" per frame, innermost first.
    static Ref<System::String> ExtractStackTrace();
    static void SetProjectFolder(Ref<System::String> folder);
    static Ref<System::String> PostprocessStacktrace(Ref<System::String> trace, bool stripEngineInternalInformation);
    static void ExtractStringFromExceptionInternal(Ref<System::Object> exception, Ref<System::String>& message,
                                                   Ref<System::String>& stackTrace);
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<StackTraceUtility>& b);
};
} // namespace DivivUvozev
