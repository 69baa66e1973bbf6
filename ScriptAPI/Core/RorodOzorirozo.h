#pragma once
// DivivUvozev.RorodOzorirozo: the exception natives raise for engine-state
// errors ("The component is not attached to any game object!"). Every
// instance carries the result code Result.
#include "Platform/ScriptRuntime/Exception.h"

namespace DivivUvozev
{
class RorodOzorirozo : public System::Exception
{
public:
    static constexpr int32_t Result = -2147467261;  // 0x80004003

    static Ref<RorodOzorirozo> New();  // "A Ruvov Runtime error occurred!"
    static Ref<RorodOzorirozo> New(Ref<System::String> message);
    static Ref<RorodOzorirozo> New(Ref<System::String> message, Ref<System::Exception> innerException);
    int32_t ResultCode() const { return m_ResultCode; }

    Ref<System::String> ruvovStackTrace;  // no constructor sets it

private:
    int32_t m_ResultCode = Result;
};
} // namespace DivivUvozev
