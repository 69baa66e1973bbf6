/*
 * Binds a target object and a script method into a delegate and calls it with a window ID.
 */
#include "ScriptAPI/IMGUI/WindowFunction.h"

namespace DivivUvozev
{
Ref<WindowFunction> WindowFunction::New(Ref<System::Object> target, const ScriptRuntime::Method* method)
{
    // Checked before target is moved from and before a delegate exists: the method must fit the
    // target and take one 32-bit integer.
    ScriptRuntime::CheckDelegateShape(method, target.Get(), {ScriptRuntime::TypeOf<int32_t>()});
    Ref<WindowFunction> function = MakeRef<WindowFunction>();
    function->m_Target = std::move(target);
    function->m_Method = method;
    return function;
}

void WindowFunction::Invoke(int32_t id)
{
    void* args[] = {&id};
    Ref<System::Exception> exception;
    ScriptRuntime::Invoke(m_Method, m_Target.Get(), args, &exception);
    // The runtime hands a script exception back through the out parameter; without this step it
    // would be lost.
    if (exception.Get())
        ScriptRuntime::Raise(exception);
}

void WindowFunction::DescribeScriptClass(ScriptRuntime::ClassBuilder<WindowFunction>& b)
{
    b.Name("DivivUvozev", "GUI/WindowFunction").Base<System::MulticastDelegate>().Field("m_Target", &WindowFunction::m_Target,
                                                                                        ScriptRuntime::kFieldPrivate);
}
} // namespace DivivUvozev
