#pragma once
// DivivUvozev.Events.BaseInvokableCall: one resolved listener of an event,
// called with the event's argument array. A listener is a delegate whose
// calls are bound methods: a target (null for a static method) and a
// registered method.
#include <span>
#include <string>
#include <vector>
#include "Platform/ScriptRuntime/Boxed.h"
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Method.h"
#include "Platform/ScriptRuntime/ShadowStack.h"
#include "ScriptAPI/Events/RuvovAction.h"

namespace DivivUvozev::Events
{
using EventArgs = std::span<System::Object* const>;
using BoundMethod = RuvovAction::Call;

// How an argument of C++ type T travels through an object slot: values are
// boxed and unboxed by exact class, references stored and tested by class.
template <class T>
struct EventArgument
{
    static const ScriptRuntime::Class* Klass() { return ScriptRuntime::ClassOf<T>(); }
    static bool Is(const System::Object* o) { return o->GetClass() == Klass(); }
    static Ref<System::Object> ToObject(const T& v) { return ScriptRuntime::Box(v); }
    // A null for a value parameter raises the null-reference error.
    static void* Pointer(System::Object* o)
    {
        if (!o)
            ScriptRuntime::ThrowNullReference();
        return ScriptRuntime::UnboxAddress(o);
    }
};

template <class X>
struct EventArgument<Ref<X>>
{
    static const ScriptRuntime::Class* Klass() { return ScriptRuntime::ClassOf<X>(); }
    static bool Is(const System::Object* o) { return o->GetClass()->IsSubclassOf(Klass()); }
    static Ref<System::Object> ToObject(const Ref<X>& v) { return Ref<System::Object>(v.Get()); }
    static void* Pointer(System::Object* o) { return o; }
};

class BaseInvokableCall : public System::Object
{
public:
    virtual void Invoke(EventArgs args) = 0;
    virtual bool Find(const System::Object* targetObj, const ScriptRuntime::Method* method) const = 0;

protected:
    BaseInvokableCall() = default;
    // Raises ArgumentNullException naming "target", then "function", and
    // ArgumentException for a method returning a value.
    BaseInvokableCall(const System::Object* target, const ScriptRuntime::Method* function);

    // True when the delegate's method is static or its target is not a null
    // reference (a destroyed engine object still counts). A null delegate
    // raises the null-reference error.
    template <class D>
    static bool AllowInvoke(const Ref<D>& callback)
    {
        if (!callback.Get())
            ScriptRuntime::ThrowNullReference();
        return AllowInvoke(callback->GetInvocationList().back());
    }
    static bool AllowInvoke(const BoundMethod& callback)
    {
        if (!callback.method)
            ScriptRuntime::ThrowNullReference();
        return callback.method->isStatic || callback.target.Get() != nullptr;
    }
    // A non-null argument that is not a T raises ArgumentException.
    template <class T>
    static void ThrowOnInvalidArg(const System::Object* arg, int index)
    {
        if (arg && !EventArgument<T>::Is(arg))
            RaiseWrongType(index, arg->GetClass(), EventArgument<T>::Klass());
    }
    [[noreturn]] static void RaiseWrongType(int index, const ScriptRuntime::Class* actual,
                                            const ScriptRuntime::Class* expected);
    [[noreturn]] static void RaiseWrongSize(size_t expected);
    // Runs the bound method with one pointer per parameter; its exception
    // passes on to the caller. A call on a null target raises first.
    static void Call(const BoundMethod& callback, void** args)
    {
        if (!callback.method->isStatic && !callback.target.Get())
            ScriptRuntime::ThrowNullReference();
        CallAllowed(callback, args);
    }
    // Every call of the delegate in order. A delegate of one call was
    // already tested by AllowInvoke, so it is run without a second test.
    template <class D>
    static void CallAll(const D& callback, void** args)
    {
        const std::vector<BoundMethod>& calls = callback.GetInvocationList();
        if (calls.size() == 1)
        {
            CallAllowed(calls.front(), args);
            return;
        }
        for (const BoundMethod& call : calls)
            Call(call, args);
    }

    // The invocation boundary's rules without its exception slot: the
    // listener's script exception passes on as it is, with its frames.
    static void CallAllowed(const BoundMethod& callback, void** args)
    {
        const ScriptRuntime::Method* method = callback.method;
        ScriptRuntime::ScriptFrame frame(method);
        try
        {
            // A listener's result is dropped: a void method is called without one.
            if (ScriptRuntime::VoidInvoker call = method->voidInvoker)
                call(callback.target.Get(), args);
            else
                method->invoker(callback.target.Get(), args);
        }
        catch (...)
        {
            PassOnCurrentException();
        }
    }

private:
    // Called in a handler: a script exception is rethrown as it is, a native
    // one raised as its script exception, while the listener's frame stands.
    [[noreturn]] static void PassOnCurrentException();
};
} // namespace DivivUvozev::Events
