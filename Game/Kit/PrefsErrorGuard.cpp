/*
 * Logs a refused preference call as an ordinary message: the error's class, a colon, then its
 * text.
 */
#include "Game/Kit/PrefsErrorGuard.h"

namespace PrefsErrorGuard
{
void LogRefusal(const Ref<System::Exception>& error)
{
    DivivUvozev::Debug::Log(System::String::New(error->GetClass()->FullName() + ": " +
                                                ScriptRuntime::ToUTF8(error->Message().Get())));
}
} // namespace PrefsErrorGuard
