/*
 * Declares the exception objects that native code raises into scripts. State lives only in the
 * Exception base: a message, an inner exception and the script frames of the first raise. The
 * derived classes differ just in type, which decides what a handler catches, and in the name each
 * registers through DescribeScriptClass. NewException makes an object with its message set, and
 * the frames are filled in later, when it is raised.
 */
#pragma once
// The core library's exception classes. NewException<E>(message) makes one;
// Raise (ScriptException.h) throws it into the calling script code.
#include <string_view>
#include <vector>
#include "Platform/ScriptRuntime/New.h"
#include "Platform/ScriptRuntime/String.h"

namespace ScriptRuntime { struct Method; }

namespace System
{
// Holds everything an exception carries. An empty frame list doubles as the sign that it has not
// been raised yet.
class Exception : public Object
{
public:
    // ScriptRuntime::NewException makes the object with no arguments and sets the message
    // afterwards, so the exception classes must stay default-constructible.
    Exception() = default;
    const Ref<String>& Message() const { return _message; }
    void SetMessage(Ref<String> message) { _message = std::move(message); }
    const Ref<Exception>& InnerException() const { return _innerException; }
    // Nothing sets this on construction; code that wraps one exception in another has to call it
    // before raising the outer one.
    void SetInnerException(Ref<Exception> inner) { _innerException = std::move(inner); }
    // The script frames where the exception was first raised, innermost
    // first; empty until then (a rethrow keeps the first).
    const std::vector<const ScriptRuntime::Method*>& RaisedFrames() const { return m_RaisedFrames; }
    // Replaces the whole list. Raise calls it only while the list is empty, which is what
    // preserves the first raise; a direct call has no such guard.
    void SetRaisedFrames(std::vector<const ScriptRuntime::Method*> frames) { m_RaisedFrames = std::move(frames); }
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Exception>& builder);

protected:
    Ref<String> _message;
    Ref<Exception> _innerException;

private:
    // The pointers are not owned, so the Method objects must outlive the exception.
    std::vector<const ScriptRuntime::Method*> m_RaisedFrames;
};

// The exception family: each only a name and a base.
class SystemException : public Exception
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SystemException>& builder);
};
class NullReferenceException : public SystemException
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<NullReferenceException>& builder);
};
class ArgumentException : public SystemException
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ArgumentException>& builder);
};
// Raised for a null dictionary key, path or date text. Being an ArgumentException, it is also
// caught by handlers of that class.
class ArgumentNullException : public ArgumentException
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ArgumentNullException>& builder);
};
// DateTime raises this when a date, time or tick count falls outside the calendar.
class ArgumentOutOfRangeException : public ArgumentException
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ArgumentOutOfRangeException>& builder);
};
// Raised by ThrowIndexOutOfRange.
class IndexOutOfRangeException : public SystemException
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<IndexOutOfRangeException>& builder);
};
// Raised by ThrowInvalidCast, whose message names both the source and the destination type.
class InvalidCastException : public SystemException
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<InvalidCastException>& builder);
};
class InvalidOperationException : public SystemException
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<InvalidOperationException>& builder);
};
class NotSupportedException : public SystemException
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<NotSupportedException>& builder);
};
class NotImplementedException : public SystemException
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<NotImplementedException>& builder);
};
class MissingMethodException : public SystemException
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<MissingMethodException>& builder);
};
// OutOfMemoryExceptionInstance keeps one of these ready, since making one needs memory itself.
class OutOfMemoryException : public SystemException
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<OutOfMemoryException>& builder);
};
// DateTime::Parse raises this for text of the wrong shape and for well-formed text naming an
// impossible date.
class FormatException : public SystemException
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<FormatException>& builder);
};
class ArithmeticException : public SystemException
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<ArithmeticException>& builder);
};
class OverflowException : public ArithmeticException
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<OverflowException>& builder);
};
// Directory::CreateDirectory raises this for a refused permission or a read-only file system. It
// is not an IOException, so a handler for that class misses it.
class UnauthorizedAccessException : public SystemException
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<UnauthorizedAccessException>& builder);
};
namespace IO
{
// Directory::CreateDirectory uses this for the failures that are not about access.
class IOException : public SystemException
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<IOException>& builder);
};
class DirectoryNotFoundException : public IOException
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<DirectoryNotFoundException>& builder);
};
class InvalidDataException : public SystemException
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<InvalidDataException>& builder);
};
} // namespace IO
namespace Runtime::Serialization
{
class SerializationException : public SystemException
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SerializationException>& builder);
};
} // namespace Runtime::Serialization
namespace Security
{
class SecurityException : public SystemException
{
public:
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SecurityException>& builder);
};
} // namespace Security
} // namespace System

namespace ScriptRuntime
{
// Only builds the object; nothing is thrown until it is passed to Raise. E must derive from
// System::Exception, or at least offer SetMessage.
template <class E>
Ref<E> NewException(std::string_view message)
{
    Ref<E> e = MakeRef<E>();
    e->SetMessage(System::String::New(message));
    return e;
}

// Made at start-up, so running out of memory can still be reported.
Ref<System::Exception> OutOfMemoryExceptionInstance();

// The runtime operation "exception from name": a new exception of the class
// (which must derive from System.Exception) carrying the message; null when
// the image has no such class.
Ref<System::Exception> ExceptionFromName(const Image* image, std::string_view nameSpace, std::string_view className,
                                         std::string_view message);
} // namespace ScriptRuntime
