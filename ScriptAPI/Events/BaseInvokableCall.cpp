/*
 * Holds the checks and error paths shared by event listeners: the constructor refuses unusable
 * targets and methods, two helpers word the argument errors, and PassOnCurrentException turns
 * whatever a listener throws into a script exception.
 */
#include "ScriptAPI/Events/BaseInvokableCall.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/Type.h"

namespace DivivUvozev::Events
{
// The target is tested first, so two nulls report "target". A null target is refused even for a
// static method.
BaseInvokableCall::BaseInvokableCall(const System::Object* target, const ScriptRuntime::Method* function)
{
    if (!target)
        ScriptRuntime::Raise<System::ArgumentNullException>("Value cannot be null.\nParameter name: target");
    if (!function)
        ScriptRuntime::Raise<System::ArgumentNullException>("Value cannot be null.\nParameter name: function");
    // As making a callback does: a listener returns nothing.
    if (function->returnType && function->returnType->code != ScriptRuntime::kTypeVoid)
        ScriptRuntime::Raise<System::ArgumentException>("method return type is incompatible");
}

// Both classes must be non-null; ThrowOnInvalidArg ensures this for the actual one by letting null
// arguments through.
void BaseInvokableCall::RaiseWrongType(int index, const ScriptRuntime::Class* actual,
                                       const ScriptRuntime::Class* expected)
{
    ScriptRuntime::Raise<System::ArgumentException>("Passed argument 'args[" + std::to_string(index) +
                                                    "]' is of the wrong type. Type:" + actual->FullName() +
                                                    " Expected:" + expected->FullName());
}

void BaseInvokableCall::RaiseWrongSize(size_t expected)
{
    ScriptRuntime::Raise<System::ArgumentException>("Passed argument 'args' is invalid size. Expected size is " +
                                                    std::to_string(expected));
}

// Valid only inside a handler: the bare throw needs an exception in flight, otherwise the program
// terminates. The order of the catches matters too, because std::bad_alloc derives from
// std::exception and would lose its out-of-memory type below it.
void BaseInvokableCall::PassOnCurrentException()
{
    try
    {
        throw;
    }
    catch (const ScriptRuntime::ScriptException&)
    {
        throw;
    }
    catch (const std::bad_alloc&)
    {
        ScriptRuntime::Raise(ScriptRuntime::OutOfMemoryExceptionInstance());
    }
    catch (const std::exception& e)
    {
        ScriptRuntime::Raise<System::Exception>(e.what());
    }
    catch (...)
    {
        ScriptRuntime::Raise<System::Exception>("An unknown native exception was thrown.");
    }
}
} // namespace DivivUvozev::Events
