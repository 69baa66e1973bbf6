#pragma once
// System.Action<T>: a delegate of one parameter and no result, over a method
// its target's class registered (static methods without a target). Each
// instance class belongs to the core image under the name "Action`1".
#include <mutex>
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Attribute.h"
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Invoke.h"
#include "Platform/ScriptRuntime/Invoker.h"
#include "Platform/ScriptRuntime/Method.h"
#include "Platform/ScriptRuntime/New.h"
#include "Platform/ScriptRuntime/Registration.h"
#include "Platform/ScriptRuntime/ScriptException.h"

namespace ScriptRuntime
{
// The registered method with this invoker: on the target's class and its
// bases, or, without a target, on any class of any image. Null when none.
const Method* FindRegisteredMethod(System::Object* target, Invoker invoker);
// Raises ArgumentException "method arguments are incompatible" unless the
// method takes exactly these parameter types and is static exactly when
// there is no target.
void CheckDelegateShape(const Method* method, const System::Object* target, std::initializer_list<const Type*> params);

Class* ActionDefinitionClass();
void DescribeActionInstance(Class& action, Class* argumentClass);
} // namespace ScriptRuntime

namespace System
{
template <class T>
class Action final : public MulticastDelegate
{
public:
    static Ref<Action> New(Ref<Object> target, const ScriptRuntime::Method* method)
    {
        ScriptRuntime::CheckDelegateShape(method, target.Get(), {ScriptRuntime::TypeOf<T>()});
        Ref<Action> action = MakeRef<Action>();
        action->m_Target = std::move(target);
        action->m_Method = method;
        return action;
    }
    template <auto F>
    static Ref<Action> New(Ref<Object> target = nullptr)
    {
        return New(target, ScriptRuntime::FindRegisteredMethod(target.Get(), &ScriptRuntime::InvokeFunction<F>));
    }

    // What the method raises passes to the caller.
    void Invoke(T value)
    {
        void* args[] = {ArgumentPointer(value)};
        Ref<Exception> exception;
        ScriptRuntime::Invoke(m_Method, m_Target.Get(), args, &exception);
        if (exception.Get())
            ScriptRuntime::Raise(exception);
    }

    Object* Target() const { return m_Target.Get(); }
    const ScriptRuntime::Method* Method() const { return m_Method; }

    // The collector follows the target.
    static void VisitTarget(Object& action, const ScriptRuntime::SlotVisitor& visit)
    {
        visit(static_cast<Action&>(action).m_Target);
    }

private:
    static void* ArgumentPointer(T& value)
    {
        if constexpr (IsRef<T>::value || IsArrayOf<T>::value)
            return static_cast<Object*>(value.Get());
        else
            return &value;
    }

    Ref<Object> m_Target;
    const ScriptRuntime::Method* m_Method = nullptr;
};
} // namespace System

namespace ScriptRuntime
{
template <class T>
struct ClassOfImpl<System::Action<T>>
{
    static Class* Get()
    {
        using A = System::Action<T>;
        Class& c = ClassSlot<A>();
        std::call_once(c.describeOnce, [&c] {
            ClassBuilder<A> b(*ActionDefinitionClass()->image, c);
            c.parent = ClassOf<System::MulticastDelegate>();
            b.NativeReferences(&A::VisitTarget);
            DescribeActionInstance(c, ClassOf<T>());
        });
        return &c;
    }
};
} // namespace ScriptRuntime
