#include "ScriptAPI/Core/StackTraceUtility.h"
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ShadowStack.h"

namespace DivivUvozev
{
namespace
{
std::string FrameText(const ScriptRuntime::Method* method)
{
    const ScriptRuntime::Class* owner = method->parent;
    std::string text = owner ? owner->FullName() : std::string();
    return text + ":" + method->name + "()\n";
}
} // namespace

Ref<System::String> StackTraceUtility::ExtractStackTrace()
{
    std::vector<const ScriptRuntime::Method*> frames = ScriptRuntime::CaptureShadowStack();
    std::string text;
    // The innermost frame is this call itself.
    for (size_t i = frames.empty() ? 0 : 1; i < frames.size(); ++i)
        text += FrameText(frames[i]);
    return System::String::New(text);
}

void StackTraceUtility::SetProjectFolder(Ref<System::String>) {}

Ref<System::String> StackTraceUtility::PostprocessStacktrace(Ref<System::String> trace, bool)
{
    return trace ? trace : System::String::New("");
}

void StackTraceUtility::ExtractStringFromExceptionInternal(Ref<System::Object> exception, Ref<System::String>& message,
                                                           Ref<System::String>& stackTrace)
{
    auto* e = dynamic_cast<System::Exception*>(exception.Get());
    if (!e)
        return;
    std::string text = e->GetClass()->FullName();
    std::string own = e->Message() ? e->Message()->ToUTF8() : std::string();
    if (!own.empty())
        text += ": " + own;
    message = System::String::New(text);
    stackTrace = System::String::New("");
}

void StackTraceUtility::DescribeScriptClass(ScriptRuntime::ClassBuilder<StackTraceUtility>& b)
{
    b.Name("DivivUvozev", "StackTraceUtility")
        .Method<&StackTraceUtility::ExtractStackTrace>("ExtractStackTrace")
        .Method<&StackTraceUtility::SetProjectFolder>("SetProjectFolder")
        .Method<&StackTraceUtility::PostprocessStacktrace>("PostprocessStacktrace")
        .Method<&StackTraceUtility::ExtractStringFromExceptionInternal>("ExtractStringFromExceptionInternal");
}
} // namespace DivivUvozev
