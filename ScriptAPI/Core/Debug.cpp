/*
 * Turns script values into text and hands it to the engine log at level 0, 1 or 2. The object
 * overloads convert through ScriptToString and then go through Internal_Log, whereas the UTF-8
 * entries send ASCII bytes straight to a second slot and build a script string only when they
 * must. Exceptions and debug lines have slots of their own.
 */
#include "ScriptAPI/Core/Debug.h"
#include <cstdio>
#include <string>
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Contract.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Unicode.h"
#include "ScriptAPI/Core/CoreInternalCalls.h"
#include "ScriptAPI/Math/InternalCall.h"
#include "ScriptAPI/Core/Object.h"

namespace DivivUvozev
{
namespace
{
InternalCall<void(int32_t, System::String*, DivivUvozev::Object*)> s_InternalLog{
    "DivivUvozev.Debug::Internal_Log(System.Int32,System.String,DivivUvozev.Object)"};
// Takes a pointer and a length instead of a script string, and no context object.
InternalCall<void(int32_t, const char*, size_t)> s_InternalLogASCII{"DivivUvozev.Debug::INTERNAL_LogASCII"};

InternalCall<void(System::Exception*, DivivUvozev::Object*)> s_InternalLogException{
    "DivivUvozev.Debug::Internal_LogException(System.Exception,DivivUvozev.Object)"};
InternalCall<void(Vector3*, Vector3*, Color*, float, bool)> s_DrawLine{
    "DivivUvozev.Debug::INTERNAL_CALL_DrawLine(DivivUvozev.Vector3&,DivivUvozev.Vector3&,DivivUvozev.Color&,System.Single,System.Boolean)"};
InternalCall<bool()> s_GetIsDebugBuild{"DivivUvozev.Debug::get_isDebugBuild()"};

InternalCallSlot* const kDebugSlots[] = {&s_InternalLog, &s_InternalLogASCII, &s_InternalLogException, &s_DrawLine,
                                         &s_GetIsDebugBuild};

template <class T>
Ref<System::String> Formatted(const char* format, T value)
{
    // Room for the longest result of the formats used below: a 64-bit integer needs at most 20
    // characters, a double at 15 digits about 22.
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return System::String::New(text);
}

// Log and LogError(message) print "Null" for a null message.
Ref<System::String> TextOrNull(const Ref<System::Object>& message)
{
    // The null test must come first, since ScriptToString raises on null.
    return message.Get() ? ScriptToString(message) : System::String::New("Null");
}
} // namespace

InternalCallList DebugInternalCalls() { return kDebugSlots; }

Ref<System::String> ScriptToString(const Ref<System::Object>& value)
{
    System::Object* object = value.operator->();  // raises on null
    // A string is returned as the same object, with no new text built.
    if (auto* text = dynamic_cast<System::String*>(object))
        return Ref<System::String>(text);
    // Tested before the fallback, which would otherwise print only the class name of an engine
    // object.
    if (auto* engineObject = dynamic_cast<DivivUvozev::Object*>(object))
        return engineObject->ToString();
    // From here each failed Unbox gives null and falls to the next type.
    if (auto* b = ScriptRuntime::Unbox<bool>(object))
        return System::String::New(*b ? "True" : "False");
    if (auto* i = ScriptRuntime::Unbox<int32_t>(object))
        return Formatted("%d", *i);
    if (auto* l = ScriptRuntime::Unbox<int64_t>(object))
        return Formatted("%lld", static_cast<long long>(*l));
    // Seven significant digits hide the noise of widening to double: 0.1f becomes 0.10000000149
    // and prints as 0.1.
    if (auto* f = ScriptRuntime::Unbox<float>(object))
        return Formatted("%.7g", static_cast<double>(*f));
    if (auto* d = ScriptRuntime::Unbox<double>(object))
        return Formatted("%.15g", *d);
    // Reached by objects that matched none of the tests above.
    return System::String::New(object->GetClass()->FullName());
}

void Debug::Internal_Log(int32_t level, Ref<System::String> message, Ref<DivivUvozev::Object> context)
{
    s_InternalLog(level, message.Get(), context.Get());
}

void Debug::Log(Ref<System::Object> message) { Internal_Log(0, TextOrNull(message), nullptr); }
void Debug::Log(Ref<System::Object> message, Ref<DivivUvozev::Object> context)
{
    Internal_Log(0, TextOrNull(message), std::move(context));
}
void Debug::LogUTF8(std::string_view text)
{
    // The engine gets the ASCII text as its script string would narrow: up
    // to the first NUL and followed by one. A short text is copied, checked
    // and measured in one pass on the stack.
    char copy[256];
    // Strictly less, so the terminator always fits: 255 characters fill copy[0] to copy[254] and
    // the NUL goes to copy[255].
    if (text.size() < sizeof copy)
    {
        // The length can be smaller than text.size(), as copying ends at the first NUL: "ab", NUL,
        // "cd" gives 2. Short text that is not ASCII skips the long branch and drops to the
        // script-string path at the end.
        const size_t length = ScriptRuntime::CopyASCIIText(text, copy);
        if (length != ScriptRuntime::kNotASCIIText)
        {
            copy[length] = '\0';
            s_InternalLogASCII(0, copy, length);
            return;
        }
    }
    else if (ScriptRuntime::IsASCIIText(text))
    {
        // With no NUL, find returns npos and substr keeps the whole text. The std::string supplies
        // the terminator that a view does not promise.
        const std::string narrowed(text.substr(0, text.find('\0')));
        s_InternalLogASCII(0, narrowed.c_str(), narrowed.size());
        return;
    }
    Log(System::String::New(text));
}
void Debug::LogBuiltASCII(std::string_view text)
{
    // The last condition reads one byte past the view, so that byte must belong to the caller's
    // buffer even when the text is empty.
    SCRIPT_RUNTIME_CHECK(ScriptRuntime::IsASCIIText(text) && text.find('\0') == std::string_view::npos &&
                         text.data()[text.size()] == '\0');
    s_InternalLogASCII(0, text.data(), text.size());
}
void Debug::LogError(Ref<System::Object> message) { Internal_Log(2, TextOrNull(message), nullptr); }
void Debug::LogError(Ref<System::Object> message, Ref<DivivUvozev::Object> context)
{
    // Conversion happens before the engine is called, so a null message raises with nothing
    // logged.
    Internal_Log(2, ScriptToString(message), std::move(context));
}
// Unlike Log, both warning overloads convert directly and raise on a null message.
void Debug::LogWarning(Ref<System::Object> message) { Internal_Log(1, ScriptToString(message), nullptr); }
void Debug::LogWarning(Ref<System::Object> message, Ref<DivivUvozev::Object> context)
{
    Internal_Log(1, ScriptToString(message), std::move(context));
}

void Debug::LogException(Ref<System::Exception> exception) { LogException(std::move(exception), nullptr); }
void Debug::LogException(Ref<System::Exception> exception, Ref<DivivUvozev::Object> context)
{
    // The context may be null, as the one-argument overload passes it.
    s_InternalLogException(exception.Get(), context.Get());
}

void Debug::DrawLine(Vector3 start, Vector3 end, Color color, float duration, bool depthTest)
{
    // The slot takes addresses; these are of the by-value parameters, so the caller's own vectors
    // and color are out of its reach.
    s_DrawLine(&start, &end, &color, duration, depthTest);
}
void Debug::DrawRay(Vector3 start, Vector3 dir, Color color, float duration, bool depthTest)
{
    // dir is an offset carrying the ray's length, not an end point: start (1,0,0) with dir (0,2,0)
    // ends at (1,2,0).
    DrawLine(start, start + dir, color, duration, depthTest);
}

bool Debug::isDebugBuild() { return s_GetIsDebugBuild(); }

void Debug::DescribeScriptClass(ScriptRuntime::ClassBuilder<Debug>& b)
{
    // The casts pick one overload of each logging method, since the bare name would be ambiguous.
    // Only the forms without a context are registered under these names; scripts reach the context
    // through Internal_Log.
    b.Name("DivivUvozev", "Debug")
        .Method<static_cast<void (*)(Ref<System::Object>)>(&Debug::Log)>("Log")
        .Method<static_cast<void (*)(Ref<System::Object>)>(&Debug::LogError)>("LogError")
        .Method<static_cast<void (*)(Ref<System::Object>)>(&Debug::LogWarning)>("LogWarning")
        .Method<static_cast<void (*)(Ref<System::Exception>)>(&Debug::LogException)>("LogException")
        .Method<&Debug::DrawLine>("DrawLine")
        .Method<&Debug::DrawRay>("DrawRay")
        .Method<&Debug::isDebugBuild>("get_isDebugBuild")
        .Method<&Debug::Internal_Log>("Internal_Log");
}
} // namespace DivivUvozev
