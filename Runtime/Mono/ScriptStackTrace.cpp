#include "Runtime/Mono/ScriptStackTrace.h"
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ShadowStack.h"
#include "Platform/ScriptRuntime/StateObject.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/Mono/LogScriptingException.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Scripting/ScriptingClasses.h"
#include "Runtime/Scripting/ScriptingStrings.h"
#include "Runtime/Scripting/ScriptingThreads.h"
#include <thread>
#include <vector>

namespace
{
// Whether this runtime state's stack-trace helper has its project folder.
struct ProjectFolderHandedOver
{
    bool done = false;
};
constexpr const char* kProjectFolderPlaceholder = "ScriptRuntime: project folder is yet to be implemented";

const CommonScriptClasses* StackTraceClasses()
{
    MonoManager* manager = GetMonoManagerIfExists();
    return manager ? &manager->GetCommonClasses() : nullptr;
}

std::string ToUTF8(const ScriptingObjectRef& object)
{
    return ScriptingStringToUTF8(static_cast<ScriptingStringPtr>(object.Get()));
}

// The last trace the script helper made, with the shadow stack it was made
// on. The helper's text depends only on the caller's frames, so while thread,
// helper, depth and frames are the same the text is reused instead of calling
// it again. Kept per runtime state, so a restarted runtime starts empty.
struct LastScriptTrace
{
    std::thread::id thread;
    ScriptingMethodPtr method = nullptr;
    int depth = -1;
    std::vector<const ScriptRuntime::Method*> frames;
    std::string text;

    bool Matches(ScriptingMethodPtr helper) const
    {
        const ScriptRuntime::ShadowStack& stack = ScriptRuntime::CurrentShadowStack();
        std::span<const ScriptRuntime::Method* const> now = ScriptRuntime::RecordedShadowFrames();
        return method == helper && depth == stack.depth && thread == std::this_thread::get_id() &&
               std::equal(now.begin(), now.end(), frames.begin(), frames.end());
    }
    void Remember(ScriptingMethodPtr helper, const std::string& made)
    {
        std::span<const ScriptRuntime::Method* const> now = ScriptRuntime::RecordedShadowFrames();
        thread = std::this_thread::get_id();
        method = helper;
        depth = ScriptRuntime::CurrentShadowStack().depth;
        frames.assign(now.begin(), now.end());
        text = made;
    }
};

// The raw trace text of the calling thread's script frames; false when the
// helper failed (logged, never remembered).
bool CurrentScriptTrace(const ScriptingMethod& extract, std::string& text)
{
    LastScriptTrace& last = ScriptRuntime::StateObject<LastScriptTrace>();
    if (last.Matches(extract.method))
    {
        // Engine code logs without script frames most of the time: nothing to copy.
        if (last.text.empty())
            text.clear();
        else
            text = last.text;
        return true;
    }
    ScriptingInvocationNoArgs invocation(extract);
    invocation.logException = false;
    ScriptingExceptionRef exception;
    ScriptingObjectRef trace = invocation.InvokeWithException(&exception);
    if (exception)
    {
        LogPrintf("Couldn't extract the ScriptRuntime stack trace from the log message\n");
        return false;
    }
    text = ToUTF8(trace);
    last.Remember(extract.method, text);
    return true;
}

void SetProjectFolderOnce(const CommonScriptClasses* common)
{
    if (!common || common->stackTraceUtilitySetProjectFolder.IsEmpty())
        return;
    bool& done = ScriptRuntime::StateObject<ProjectFolderHandedOver>().done;
    if (done)
        return;
    done = true; // before the call: a failure it logs comes back here
    ScriptingInvocation invocation(common->stackTraceUtilitySetProjectFolder);
    invocation.logException = false;
    invocation.arguments.AddString(kProjectFolderPlaceholder);
    ScriptingExceptionRef exception;
    invocation.InvokeWithException(&exception);
    if (exception)
        LogScriptingException(exception.Get(), 0, "");
}
} // namespace

void ExtractLogMessageStackTrace(const char* message, std::string& processedStackTrace, std::string& stackTrace,
                                 int errorNum, std::string& file, int& line, unsigned mode, int instanceID)
{
    // The position line shows the file as a C string: up to a NUL it may hold.
    ExtractLogMessageStackTraceOfFileView(message, processedStackTrace, stackTrace, errorNum, file.c_str(), line, mode,
                                          instanceID);
}

void ExtractLogMessageStackTraceOfFileView(const char*, std::string& processedStackTrace, std::string& stackTrace, int,
                                           std::string_view file, int& line, unsigned mode, int)
{
    if (!Thread::CurrentThreadIsMainThread() || ScriptingThreadCurrent() == nullptr || (mode & kLogModeNoStackTrace))
        return;
    // The method the manager found at start-up; looked up by name only without a manager.
    const CommonScriptClasses* common = StackTraceClasses();
    ScriptingMethod extract = common ? common->stackTraceUtilityExtractStackTrace : ScriptingMethod();
    if (extract.IsEmpty())
    {
        ScriptingClassPtr utility = FindScriptingClass("DivivUvozev.dll", "DivivUvozev", "StackTraceUtility");
        if (!utility)
            return;
        ScriptingClassFindMethod(extract, utility, "ExtractStackTrace", 0, 0);
        if (extract.IsEmpty())
            return;
    }
    if (!CurrentScriptTrace(extract, stackTrace) || stackTrace.empty())
        return;
    if (!(mode & kLogModeNoPositionLine))
        stackTrace = Format("%s\n[%.*s line %d]", stackTrace.c_str(), static_cast<int>(file.size()), file.data(), line);
    PostprocessScriptingStackTrace(stackTrace, processedStackTrace);
}

void PostprocessScriptingStackTrace(const std::string& stackTrace, std::string& processed)
{
    const CommonScriptClasses* common = StackTraceClasses();
    SetProjectFolderOnce(common);
    if (!common || common->stackTraceUtilityPostprocessStacktrace.IsEmpty())
        return;
    ScriptingInvocation invocation(common->stackTraceUtilityPostprocessStacktrace);
    invocation.logException = false;
    invocation.arguments.AddString(stackTrace.c_str());
    invocation.arguments.AddBoolean(true);
    ScriptingExceptionRef exception;
    ScriptingObjectRef result = invocation.InvokeWithException(&exception);
    if (exception)
    {
        LogPrintf("Failed to postprocess stacktrace\n");
        return;
    }
    processed = ToUTF8(result);
}

void ExtractScriptingExceptionInfo(ScriptingExceptionPtr exception, ScriptingExceptionInfo& info)
{
    const CommonScriptClasses* common = StackTraceClasses();
    ScriptingMethod extract = common ? common->stackTraceUtilityExtractStringFromExceptionInternal : ScriptingMethod{};
    std::string stackTrace;
    if (!extract.IsEmpty())
    {
        ScriptingStringRef messageSlot;
        ScriptingStringRef traceSlot;
        ScriptingInvocation invocation(extract);
        invocation.object = exception;
        invocation.logException = false;
        invocation.arguments.AddObject(exception);
        invocation.arguments.AddStruct(&messageSlot);
        invocation.arguments.AddStruct(&traceSlot);
        ScriptingExceptionRef second;
        invocation.InvokeWithException(&second);
        if (second)
        {
            std::string text = "Couldn't extract exception string from exception (another exception of class '" +
                               second->GetClass()->name + "' was thrown while processing the stack trace)";
            LogAt(text, {__LINE__});
            return;
        }
        if (messageSlot)
            info.message = ScriptingStringToUTF8(messageSlot.Get());
        if (traceSlot)
            stackTrace = ScriptingStringToUTF8(traceSlot.Get());
    }
    else if (exception)
    {
        // Without the script helper the message would be lost: keep the
        // exception's own class and text.
        info.message = exception->GetClass()->FullName();
        if (exception->Message())
            info.message += ": " + ScriptingStringToUTF8(exception->Message().Get());
    }
    std::string processed;
    PostprocessScriptingStackTrace(stackTrace, processed);
    info.processedStackTrace = processed;
    info.stackTrace = stackTrace;
    info.errorNum = 0;
    info.file = kScriptFileNotAvailable;
    info.line = -1;
}
