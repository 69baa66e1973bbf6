#pragma once
// The one C++ exception type that carries a script exception. Script code
// raises with Raise; every invocation boundary catches it into the caller's
// exception slot, so it never escapes into engine code.
#include <exception>
#include <string>
#include "Platform/ScriptRuntime/Exception.h"

namespace ScriptRuntime
{
class ScriptException : public std::exception
{
public:
    explicit ScriptException(Ref<System::Exception> exception);
    const Ref<System::Exception>& GetException() const { return m_Exception; }
    const char* what() const noexcept override { return m_What.c_str(); }

private:
    Ref<System::Exception> m_Exception;
    std::string m_What;  // class name and message, for diagnostics
};

// Throws the exception into script code (null raises NullReferenceException).
[[noreturn]] void Raise(Ref<System::Exception> exception);

template <class E>
[[noreturn]] void Raise(std::string_view message)
{
    Raise(NewException<E>(message));
}
} // namespace ScriptRuntime
