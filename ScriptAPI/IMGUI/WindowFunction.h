#pragma once
// DivivUvozev.GUI.WindowFunction: the delegate that draws a window's
// contents; it is called with the window's ID. A method its target's class
// registered, or a static one without a target.
#include "Platform/ScriptRuntime/Action.h"

namespace DivivUvozev
{
class WindowFunction final : public System::MulticastDelegate
{
public:
    static Ref<WindowFunction> New(Ref<System::Object> target, const ScriptRuntime::Method* method);
    template <auto F>
    static Ref<WindowFunction> New(Ref<System::Object> target = nullptr)
    {
        return New(std::move(target), ScriptRuntime::FindRegisteredMethod(target.Get(), &ScriptRuntime::InvokeFunction<F>));
    }

    // What the method raises passes to the caller.
    void Invoke(int32_t id);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<WindowFunction>& b);

private:
    Ref<System::Object> m_Target;
    const ScriptRuntime::Method* m_Method = nullptr;
};
} // namespace DivivUvozev
