#include "ScriptAPI/Events/BaseInvokableCall.h"
#include "Platform/ScriptRuntime/Exception.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/ScriptException.h"
#include "Platform/ScriptRuntime/Type.h"

namespace DivivUvozev::Events
{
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

bool BaseInvokableCall::AllowInvoke(const BoundMethod& callback)
{
    if (!callback.method)
        ScriptRuntime::ThrowNullReference();
    return callback.method->isStatic || callback.target.Get() != nullptr;
}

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

void BaseInvokableCall::Call(const BoundMethod& callback, void** args)
{
    Ref<System::Exception> exception;
    ScriptRuntime::Invoke(callback.method, callback.target.Get(), args, &exception);
    if (exception.Get())
        ScriptRuntime::Raise(exception);
}
} // namespace DivivUvozev::Events
