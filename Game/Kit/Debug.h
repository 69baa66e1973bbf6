#pragma once
// Brenvik.Ruvov.Debug: DivivUvozev.Debug member for member, behind one
// process-wide level (LOG 0, WARNING 1, ERROR 2, NONE 3; below 0 gates as 0,
// above 3 as 3). A message the level holds back is not even turned into
// text. Lines, rays and Assert ignore the level.
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/Object.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector3.h"

namespace Brenvik::Ruvov
{
class Debug : public System::Object
{
public:
    using Message = Ref<System::Object>;
    using Context = Ref<DivivUvozev::Object>;

    static constexpr int32_t LOG = 0;
    static constexpr int32_t WARNING = 1;
    static constexpr int32_t ERROR = 2;
    static constexpr int32_t NONE = 3;

    static int32_t LogLevel() { return _logLevel; }
    static void set_LogLevel(int32_t value) { _logLevel = value; }
    static bool isDebugBuild();

    static void Log(Message message);
    static void Log(Message message, Context context);
    static void LogWarning(Message message);
    static void LogWarning(Message message, Context context);
    static void LogError(Message message);
    static void LogError(Message message, Context context);
    static void LogException(Ref<System::Exception> exeption);
    static void LogException(Ref<System::Exception> exeption, Context context);

    static void DrawLine(DivivUvozev::Vector3 start, DivivUvozev::Vector3 end, DivivUvozev::Color color,
                         float duration, bool depthTest);
    static void DrawRay(DivivUvozev::Vector3 start, DivivUvozev::Vector3 dir, DivivUvozev::Color color,
                        float duration, bool depthTest);
    // A false condition raises a plain System.Exception without a message.
    static void Assert(bool condition);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Debug>& b);

private:
    // The context's full type name, ".", the message's text.
    static Ref<System::String> WithContext(const Message& message, const Context& context);

    static inline int32_t _logLevel = LOG;
};
} // namespace Brenvik::Ruvov
