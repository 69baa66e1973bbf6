/*
 * Puts one shared level in front of the engine's own Debug class: each logging call compares the
 * level first and only then touches its arguments and forwards them. Log, LogWarning and LogError
 * with a context go through WithContext, which works the context's type into the text, while
 * LogException hands its context on beside the exception. DescribeScriptClass at the end makes the
 * same functions callable from scripts.
 */
#include "Game/Kit/Debug.h"

#include "Platform/ScriptRuntime/ScriptException.h"
#include "ScriptAPI/Core/Debug.h"

namespace Brenvik::Ruvov
{
namespace
{
using Engine = DivivUvozev::Debug;
} // namespace

bool Debug::isDebugBuild() { return Engine::isDebugBuild(); }

Ref<System::String> Debug::WithContext(const Message& message, const Context& context)
{
    // Callers reach this only after their level check, so a null context raises nothing while the
    // level holds the message back.
    const std::string type = context->GetClass()->FullName();  // raises for a null context, before the message
    // A context of class Game.Door with the message "open" gives "Game.Door.open".
    return System::String::New(type + "." + DivivUvozev::ScriptToString(message)->ToUTF8());
}

void Debug::Log(Message message)
{
    // At level 1 this test is 1 <= 0, so plain logs stop while warnings and errors still pass; at
    // 3 none of the tests holds, and exceptions are silent too.
    if (_logLevel <= LOG)
        Engine::Log(DivivUvozev::ScriptToString(message));
}

void Debug::Log(Message message, Context context)
{
    if (_logLevel <= LOG)
        Engine::Log(WithContext(message, context), context);
}

void Debug::LogWarning(Message message)
{
    if (_logLevel <= WARNING)
        Engine::LogWarning(DivivUvozev::ScriptToString(message));
}

void Debug::LogWarning(Message message, Context context)
{
    if (_logLevel <= WARNING)
        Engine::LogWarning(WithContext(message, context), context);
}

void Debug::LogError(Message message)
{
    // The object itself is passed on here, whereas Log and LogWarning convert theirs to text
    // first.
    if (_logLevel <= ERROR)
        Engine::LogError(std::move(message));
}

void Debug::LogError(Message message, Context context)
{
    if (_logLevel <= ERROR)
        Engine::LogError(WithContext(message, context), context);
}

void Debug::LogException(Ref<System::Exception> exeption)
{
    if (_logLevel <= ERROR)
        Engine::LogException(std::move(exeption));
}

void Debug::LogException(Ref<System::Exception> exeption, Context context)
{
    // WithContext is not involved, so the exception's text gets no type prefix and a null context
    // does not raise here.
    if (_logLevel <= ERROR)
        Engine::LogException(std::move(exeption), std::move(context));
}

void Debug::DrawLine(DivivUvozev::Vector3 start, DivivUvozev::Vector3 end, DivivUvozev::Color color, float duration,
                     bool depthTest)
{
    Engine::DrawLine(start, end, color, duration, depthTest);
}

void Debug::DrawRay(DivivUvozev::Vector3 start, DivivUvozev::Vector3 dir, DivivUvozev::Color color, float duration,
                    bool depthTest)
{
    Engine::DrawRay(start, dir, color, duration, depthTest);
}

void Debug::Assert(bool condition)
{
    if (!condition)
        ScriptRuntime::Raise(MakeRef<System::Exception>());
}

void Debug::DescribeScriptClass(ScriptRuntime::ClassBuilder<Debug>& b)
{
    // Each static_cast picks one overload, because a bare &Debug::Log names two functions and
    // could not serve as a template argument.
    b.Name("Brenvik.Ruvov", "Debug")
        .StaticField("_logLevel", &Debug::_logLevel, ScriptRuntime::kFieldPrivate)
        .Method<&Debug::LogLevel>("get_LogLevel")
        .Method<&Debug::set_LogLevel>("set_LogLevel")
        .Method<&Debug::isDebugBuild>("get_isDebugBuild")
        .Method<static_cast<void (*)(Message)>(&Debug::Log)>("Log")
        .Method<static_cast<void (*)(Message, Context)>(&Debug::Log)>("Log")
        .Method<static_cast<void (*)(Message)>(&Debug::LogWarning)>("LogWarning")
        .Method<static_cast<void (*)(Message, Context)>(&Debug::LogWarning)>("LogWarning")
        .Method<static_cast<void (*)(Message)>(&Debug::LogError)>("LogError")
        .Method<static_cast<void (*)(Message, Context)>(&Debug::LogError)>("LogError")
        .Method<static_cast<void (*)(Ref<System::Exception>)>(&Debug::LogException)>("LogException")
        .Method<static_cast<void (*)(Ref<System::Exception>, Context)>(&Debug::LogException)>("LogException")
        .Method<&Debug::DrawLine>("DrawLine")
        .Method<&Debug::DrawRay>("DrawRay")
        .Method<&Debug::Assert>("Assert");
}
} // namespace Brenvik::Ruvov
