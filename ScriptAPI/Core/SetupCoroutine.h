#pragma once
// DivivUvozev.SetupCoroutine: the engine's calls of a script method by name
// with at most one argument (a coroutine started by name with a value).
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/String.h"
#include "Platform/ScriptRuntime/TypeObject.h"

namespace DivivUvozev
{
class SetupCoroutine : public System::Object
{
public:
    // The method's result (a coroutine's enumerator). A null variable passes
    // no argument. Null behaviour or class raises the null-reference error; a
    // missing method MissingMethodException; the method's own exception
    // passes out.
    static Ref<System::Object> InvokeMember(Ref<System::Object> behaviour, Ref<System::String> name,
                                            Ref<System::Object> variable);
    static Ref<System::Object> InvokeStatic(Ref<System::Type> klass, Ref<System::String> name,
                                            Ref<System::Object> variable);
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<SetupCoroutine>& b);
};
} // namespace DivivUvozev
