/*
 * Turns printf-style text into script exceptions raised from native code. The raisers that take a
 * format fill a fixed buffer on the stack, then give it to RaiseFromImage with an image, a
 * namespace and a class name; that function builds the exception object and raises it. Most
 * raisers look in the core image, while RaiseRorodOzorirozo uses the first assembly image.
 * RaiseIfNull is the one function here that can return, and it does so for a nonzero handle.
 */
#include "Runtime/Scripting/ScriptingExceptions.h"
#include <cstdio>
#include <vector>
#include "Platform/ScriptRuntime/CoreImage.h"
#include "Platform/ScriptRuntime/Runtime.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Runtime/Scripting/ScriptingRuntime.h"

namespace
{
// Counts the terminating zero, which is why one character less than this fits.
constexpr int kMessageBufferSize = 5120;

struct Message
{
    char text[kMessageBufferSize];
    // The size passed to vsnprintf bounds the write, so longer text is cut and still ends in a
    // zero.
    Message(const char* format, va_list args) { std::vsnprintf(text, sizeof text, format, args); }
};

[[noreturn]] void RaiseFromImage(ScriptingImagePtr image, const char* nameSpace, const char* className,
                                 const char* message)
{
    Ref<System::Exception> exception = ScriptRuntime::ExceptionFromName(image, nameSpace, className, message);
    // A class the images lack still raises, as the core exception type.
    if (!exception.Get())
        exception = ScriptRuntime::NewException<System::Exception>(message);
    // Moving gives this frame's reference to Raise, which does not come back here.
    ScriptRuntime::Raise(std::move(exception));
}

// Takes the first entry in the order GetScriptingAssemblyImages gives, and answers null when there
// are no images.
ScriptingImagePtr FirstAssemblyImage()
{
    std::vector<ScriptingImagePtr> images;
    GetScriptingAssemblyImages(images);
    return images.empty() ? nullptr : images[0];
}

} // namespace
void RaiseScriptingException(const char* nameSpace, const char* className, const char* format, va_list args)
{
    Message message(format, args);
    RaiseFromImage(&ScriptRuntime::CoreImage(), nameSpace, className, message.text);
}

void RaiseRorodOzorirozo(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Message message(format, args);
    // The list is closed before raising because nothing after RaiseFromImage runs; the other
    // variadic raisers keep the same order.
    va_end(args);
    RaiseFromImage(FirstAssemblyImage(), "DivivUvozev", "RorodOzorirozo", message.text);
}

void RaiseNullReferenceException(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Message message(format, args);
    va_end(args);
    RaiseFromImage(&ScriptRuntime::CoreImage(), "System", "NullReferenceException", message.text);
}

void RaiseArgumentException(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Message message(format, args);
    va_end(args);
    RaiseFromImage(&ScriptRuntime::CoreImage(), "System", "ArgumentException", message.text);
}

void RaiseSecurityException(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    Message message(format, args);
    va_end(args);
    RaiseFromImage(&ScriptRuntime::CoreImage(), "System.Security", "SecurityException", message.text);
}

void RaiseNullReferenceExceptionForObject(ScriptingObjectPtr)
{
    RaiseFromImage(&ScriptRuntime::CoreImage(), "System", "NullReferenceException", "");
}

int RaiseIfNull(int handle)
{
    if (handle == 0)
        RaiseNullReferenceException("(null)");
    return handle;
}
