/*
 * Describes the exception classes to the script runtime and throws them as C++ exceptions. An
 * exception object is made first, then Raise records the script frames on it and wraps it in a
 * ScriptException, which carries it up the native stack. The Throw helpers raise fixed kinds of
 * failure, while ExceptionFromName only builds an object and leaves raising it to the caller.
 */
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Image.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/ShadowStack.h"
#include "Platform/ScriptRuntime/RuntimeState.h"

namespace System
{
// The root of the family: it names no base and describes the message field, so it does not go
// through DescribeException.
void Exception::DescribeScriptClass(ScriptRuntime::ClassBuilder<Exception>& b)
{
    b.Name("System", "Exception").Flags(ScriptRuntime::kClassSerializable).Field("_message", &Exception::_message,
                                                                                  ScriptRuntime::kFieldPrivate);
}

// Shared by the derived classes, which add no fields or methods of their own. Base is given by
// hand and has to stay in step with the C++ base in Exception.h.
template <class E, class Base>
static void DescribeException(ScriptRuntime::ClassBuilder<E>& b, const char* nameSpace, const char* name)
{
    b.Name(nameSpace, name).template Base<Base>().Flags(ScriptRuntime::kClassSerializable);
}

void SystemException::DescribeScriptClass(ScriptRuntime::ClassBuilder<SystemException>& b)
{
    DescribeException<SystemException, Exception>(b, "System", "SystemException");
}
void NullReferenceException::DescribeScriptClass(ScriptRuntime::ClassBuilder<NullReferenceException>& b)
{
    DescribeException<NullReferenceException, SystemException>(b, "System", "NullReferenceException");
}
void ArgumentException::DescribeScriptClass(ScriptRuntime::ClassBuilder<ArgumentException>& b)
{
    DescribeException<ArgumentException, SystemException>(b, "System", "ArgumentException");
}
void ArgumentNullException::DescribeScriptClass(ScriptRuntime::ClassBuilder<ArgumentNullException>& b)
{
    DescribeException<ArgumentNullException, ArgumentException>(b, "System", "ArgumentNullException");
}
void ArgumentOutOfRangeException::DescribeScriptClass(ScriptRuntime::ClassBuilder<ArgumentOutOfRangeException>& b)
{
    DescribeException<ArgumentOutOfRangeException, ArgumentException>(b, "System", "ArgumentOutOfRangeException");
}
void IndexOutOfRangeException::DescribeScriptClass(ScriptRuntime::ClassBuilder<IndexOutOfRangeException>& b)
{
    DescribeException<IndexOutOfRangeException, SystemException>(b, "System", "IndexOutOfRangeException");
}
void InvalidCastException::DescribeScriptClass(ScriptRuntime::ClassBuilder<InvalidCastException>& b)
{
    DescribeException<InvalidCastException, SystemException>(b, "System", "InvalidCastException");
}
void InvalidOperationException::DescribeScriptClass(ScriptRuntime::ClassBuilder<InvalidOperationException>& b)
{
    DescribeException<InvalidOperationException, SystemException>(b, "System", "InvalidOperationException");
}
void NotSupportedException::DescribeScriptClass(ScriptRuntime::ClassBuilder<NotSupportedException>& b)
{
    DescribeException<NotSupportedException, SystemException>(b, "System", "NotSupportedException");
}
void NotImplementedException::DescribeScriptClass(ScriptRuntime::ClassBuilder<NotImplementedException>& b)
{
    DescribeException<NotImplementedException, SystemException>(b, "System", "NotImplementedException");
}
void MissingMethodException::DescribeScriptClass(ScriptRuntime::ClassBuilder<MissingMethodException>& b)
{
    DescribeException<MissingMethodException, SystemException>(b, "System", "MissingMethodException");
}
void OutOfMemoryException::DescribeScriptClass(ScriptRuntime::ClassBuilder<OutOfMemoryException>& b)
{
    DescribeException<OutOfMemoryException, SystemException>(b, "System", "OutOfMemoryException");
}
void FormatException::DescribeScriptClass(ScriptRuntime::ClassBuilder<FormatException>& b)
{
    DescribeException<FormatException, SystemException>(b, "System", "FormatException");
}
void ArithmeticException::DescribeScriptClass(ScriptRuntime::ClassBuilder<ArithmeticException>& b)
{
    DescribeException<ArithmeticException, SystemException>(b, "System", "ArithmeticException");
}
void OverflowException::DescribeScriptClass(ScriptRuntime::ClassBuilder<OverflowException>& b)
{
    // Sits under ArithmeticException, not directly under SystemException.
    DescribeException<OverflowException, ArithmeticException>(b, "System", "OverflowException");
}
void UnauthorizedAccessException::DescribeScriptClass(ScriptRuntime::ClassBuilder<UnauthorizedAccessException>& b)
{
    DescribeException<UnauthorizedAccessException, SystemException>(b, "System", "UnauthorizedAccessException");
}
void IO::IOException::DescribeScriptClass(ScriptRuntime::ClassBuilder<IOException>& b)
{
    DescribeException<IOException, SystemException>(b, "System.IO", "IOException");
}
void IO::DirectoryNotFoundException::DescribeScriptClass(ScriptRuntime::ClassBuilder<DirectoryNotFoundException>& b)
{
    // Derives from IOException, so code that handles IOException covers a missing folder as well.
    DescribeException<DirectoryNotFoundException, IOException>(b, "System.IO", "DirectoryNotFoundException");
}
void IO::InvalidDataException::DescribeScriptClass(ScriptRuntime::ClassBuilder<InvalidDataException>& b)
{
    // Unlike DirectoryNotFoundException, this shares the System.IO namespace but not the
    // IOException base.
    DescribeException<InvalidDataException, SystemException>(b, "System.IO", "InvalidDataException");
}
void Runtime::Serialization::SerializationException::DescribeScriptClass(
    ScriptRuntime::ClassBuilder<SerializationException>& b)
{
    DescribeException<SerializationException, SystemException>(b, "System.Runtime.Serialization",
                                                               "SerializationException");
}
void Security::SecurityException::DescribeScriptClass(ScriptRuntime::ClassBuilder<SecurityException>& b)
{
    DescribeException<SecurityException, SystemException>(b, "System.Security", "SecurityException");
}
} // namespace System

namespace ScriptRuntime
{
// The exception must not be null, because the body dereferences it; Raise replaces a null before
// it gets here.
ScriptException::ScriptException(Ref<System::Exception> exception) : m_Exception(std::move(exception))
{
    // Reads m_Exception, not the parameter, which the initializer has already moved from. The text
    // is the class's full name, a colon and the message.
    m_What = m_Exception->GetClass()->FullName() + ": " + ToUTF8(m_Exception->Message().Get());
}

// Does not return: control leaves by the C++ throw at the end.
void Raise(Ref<System::Exception> exception)
{
    // Raising null becomes a NullReferenceException with an empty message, so the lines below
    // always have an object to work on.
    if (!exception.Get())
        exception = NewException<System::NullReferenceException>("");
    // Frames are captured only when none are recorded, so raising a caught exception again still
    // shows where it first came from. This has to come before the throw, while the shadow stack
    // still describes the raising code.
    if (exception->RaisedFrames().empty())
        exception->SetRaisedFrames(CaptureShadowStack());
    throw ScriptException(std::move(exception));
}

void ThrowNullReference()
{
    Raise<System::NullReferenceException>("Object reference not set to an instance of an object");
}

void ThrowIndexOutOfRange()
{
    Raise<System::IndexOutOfRangeException>("Array index is out of range.");
}

// Hands out one shared instance, so whatever a caller changes on it, the others see. The first
// call allocates it and therefore has to happen while memory is still to be had; later calls only
// return it.
Ref<System::Exception> OutOfMemoryExceptionInstance()
{
    SharedObjects& shared = State().shared;
    // Threads arriving together wait for the one that makes the object. If making it throws, the
    // flag stays unset and the next call tries again.
    std::call_once(shared.outOfMemoryOnce,
                   [&shared] { shared.outOfMemory = NewException<System::OutOfMemoryException>("Out of memory."); });
    return shared.outOfMemory;
}

// Both classes are dereferenced for their names, so neither may be null.
void ThrowInvalidCast(const Class* from, const Class* to)
{
    Raise<System::InvalidCastException>("Cannot cast from source type '" + from->FullName() +
                                        "' to destination type '" + to->FullName() + "'.");
}

// Returns the exception without raising it, so its RaisedFrames are whatever the new object starts
// with until Raise fills them.
Ref<System::Exception> ExceptionFromName(const Image* image, std::string_view nameSpace, std::string_view className,
                                         std::string_view message)
{
    Class* c = image ? image->FindClass(nameSpace, className) : nullptr;
    // The class name comes from the caller, so each condition matters: the class must exist, have
    // a create function to call, and derive from System.Exception, or the static_cast below would
    // be invalid. Failing any of them gives null rather than an exception.
    if (!c || !c->create || !c->IsSubclassOf(ClassOf<System::Exception>()))
        return nullptr;
    // Owns the new object while the message string is made, so it is not lost if that throws.
    Ref<System::Object> object(c->create(), kAdopt);
    auto* exception = static_cast<System::Exception*>(object.Get());
    exception->SetMessage(System::String::New(message));
    // The returned reference is built before the local one is destroyed, so the object stays
    // referenced throughout.
    return Ref<System::Exception>(exception);
}
} // namespace ScriptRuntime
