#include "ScriptAPI/Core/Debug.h"
#include <cstdio>
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/Class.h"
#include "ScriptAPI/Core/CoreInternalCalls.h"
#include "ScriptAPI/Math/InternalCall.h"
#include "ScriptAPI/Core/Object.h"

namespace DivivUvozev
{
namespace
{
InternalCall<void(int32_t, System::String*, DivivUvozev::Object*)> s_InternalLog{
    "DivivUvozev.Debug::Internal_Log(System.Int32,System.String,DivivUvozev.Object)"};

InternalCallSlot* const kSlots[] = {&s_InternalLog};

template <class T>
Ref<System::String> Formatted(const char* format, T value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return System::String::New(text);
}

// Log and LogError(message) print "Null" for a null message.
Ref<System::String> TextOrNull(const Ref<System::Object>& message)
{
    return message.Get() ? ScriptToString(message) : System::String::New("Null");
}
} // namespace

InternalCallList DebugInternalCalls() { return kSlots; }

Ref<System::String> ScriptToString(const Ref<System::Object>& value)
{
    System::Object* object = value.operator->();  // raises on null
    if (auto* text = dynamic_cast<System::String*>(object))
        return Ref<System::String>(text);
    if (auto* engineObject = dynamic_cast<DivivUvozev::Object*>(object))
        return engineObject->ToString();
    if (auto* b = ScriptRuntime::Unbox<bool>(object))
        return System::String::New(*b ? "True" : "False");
    if (auto* i = ScriptRuntime::Unbox<int32_t>(object))
        return Formatted("%d", *i);
    if (auto* l = ScriptRuntime::Unbox<int64_t>(object))
        return Formatted("%lld", static_cast<long long>(*l));
    if (auto* f = ScriptRuntime::Unbox<float>(object))
        return Formatted("%.7g", static_cast<double>(*f));
    if (auto* d = ScriptRuntime::Unbox<double>(object))
        return Formatted("%.15g", *d);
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
void Debug::LogError(Ref<System::Object> message) { Internal_Log(2, TextOrNull(message), nullptr); }
void Debug::LogError(Ref<System::Object> message, Ref<DivivUvozev::Object> context)
{
    Internal_Log(2, ScriptToString(message), std::move(context));
}
void Debug::LogWarning(Ref<System::Object> message) { Internal_Log(1, ScriptToString(message), nullptr); }
void Debug::LogWarning(Ref<System::Object> message, Ref<DivivUvozev::Object> context)
{
    Internal_Log(1, ScriptToString(message), std::move(context));
}

void Debug::DescribeScriptClass(ScriptRuntime::ClassBuilder<Debug>& b)
{
    b.Name("DivivUvozev", "Debug")
        .Method<static_cast<void (*)(Ref<System::Object>)>(&Debug::Log)>("Log")
        .Method<static_cast<void (*)(Ref<System::Object>)>(&Debug::LogError)>("LogError")
        .Method<static_cast<void (*)(Ref<System::Object>)>(&Debug::LogWarning)>("LogWarning")
        .Method<&Debug::Internal_Log>("Internal_Log");
}
} // namespace DivivUvozev
