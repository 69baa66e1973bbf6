#pragma once
// DivivUvozev.Debug, the part of it that every script needs: writing to the
// engine log at the three levels, with an optional context object.
#include <string_view>
#include "Platform/ScriptRuntime/String.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector3.h"

namespace System { class Exception; }

namespace DivivUvozev
{
class Object;

class Debug : public System::Object
{
public:
    // A null message logs "Null".
    static void Log(Ref<System::Object> message);
    static void Log(Ref<System::Object> message, Ref<DivivUvozev::Object> context);
    // Log of a text the caller already holds as UTF-8: ASCII goes to the
    // engine as it is, anything else through a script string as Log does.
    static void LogUTF8(std::string_view text);
    // LogUTF8 of a text the caller built of ASCII alone, with no NUL inside
    // and a NUL just past its end: logged in place, without LogUTF8's copy
    // and check (checked, and the NUL checked again on the engine's side,
    // where contracts are).
    static void LogBuiltASCII(std::string_view text);
    static void LogError(Ref<System::Object> message);
    // A null message raises the null-reference error and logs nothing.
    static void LogError(Ref<System::Object> message, Ref<DivivUvozev::Object> context);
    static void LogWarning(Ref<System::Object> message);
    static void LogWarning(Ref<System::Object> message, Ref<DivivUvozev::Object> context);

    // Logs the exception as an escaped script exception would be.
    static void LogException(Ref<System::Exception> exception);
    static void LogException(Ref<System::Exception> exception, Ref<DivivUvozev::Object> context);

    // Lines and rays are not drawn in the player.
    static void DrawLine(Vector3 start, Vector3 end, Color color, float duration = 0, bool depthTest = true);
    static void DrawRay(Vector3 start, Vector3 dir, Color color, float duration = 0, bool depthTest = true);

    static bool isDebugBuild();

    // level 0 log, 1 warning, anything else error.
    static void Internal_Log(int32_t level, Ref<System::String> message, Ref<DivivUvozev::Object> context);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Debug>& b);
};

// The script text of a value: strings as they are, engine objects by their
// description, numbers and booleans as their literals, anything else its
// class's full name. A null reference raises the null-reference error.
Ref<System::String> ScriptToString(const Ref<System::Object>& value);
} // namespace DivivUvozev
