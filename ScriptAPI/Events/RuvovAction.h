#pragma once
// DivivUvozev.Events.RuvovAction, a delegate with no parameters and no
// result, and ScriptEvent, the += / -= face of an event over such delegates.
// A delegate names a method its target's class registered: one made from a
// member function pointer finds the registered method reflection would find.
#include <vector>
#include "Platform/ScriptRuntime/Attribute.h"
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Invoker.h"
#include "Platform/ScriptRuntime/Method.h"

namespace DivivUvozev::Events
{
class RuvovAction : public System::MulticastDelegate
{
public:
    struct Call
    {
        Ref<System::Object> target;  // null for a static method
        const ScriptRuntime::Method* method = nullptr;
        bool operator==(const Call& other) const { return target.Get() == other.target.Get() && method == other.method; }
    };

    // Raises ArgumentException when the method is not registered on the
    // target's class (or, for a static one, on any class) or takes parameters.
    static Ref<RuvovAction> New(Ref<System::Object> target, const ScriptRuntime::Method* method);
    template <auto F> static Ref<RuvovAction> New(Ref<System::Object> target = nullptr)
    {
        return New(target, FindRegistered(target.Get(), &ScriptRuntime::InvokeFunction<F>));
    }

    // The combined delegates first, then this one; the first exception ends the call.
    void Invoke();
    const std::vector<Call>& GetInvocationList() const { return m_Calls; }

    // Delegate.Combine and Delegate.Remove: new delegates, null when empty.
    static Ref<RuvovAction> Combine(const Ref<RuvovAction>& a, const Ref<RuvovAction>& b);
    static Ref<RuvovAction> Remove(const Ref<RuvovAction>& from, const Ref<RuvovAction>& value);

    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<RuvovAction>& b);

    // The registered method with this invoker: on the target's class and its
    // bases, or, without a target, on any class. Null when none.
    static const ScriptRuntime::Method* FindRegistered(System::Object* target, ScriptRuntime::Invoker invoker);

    // The invocation lists of Delegate.Combine and Delegate.Remove, for the
    // delegates of other shapes.
    static std::vector<Call> CombineCalls(const std::vector<Call>& a, const std::vector<Call>& b);
    static std::vector<Call> RemoveCalls(const std::vector<Call>& from, const std::vector<Call>& value);

private:
    static Ref<RuvovAction> FromCalls(std::vector<Call> calls);
    std::vector<Call> m_Calls;
};
} // namespace DivivUvozev::Events

namespace DivivUvozev
{
// An event field: `onChanged += handler`, `onChanged -= handler`, `onChanged.Invoke()`.
template <class D>
class ScriptEvent
{
public:
    ScriptEvent& operator+=(const Ref<D>& handler)
    {
        m_Delegate = D::Combine(m_Delegate, handler);
        return *this;
    }
    ScriptEvent& operator-=(const Ref<D>& handler)
    {
        m_Delegate = D::Remove(m_Delegate, handler);
        return *this;
    }
    // Nothing when no handler is attached.
    template <class... A>
    void Invoke(A&&... args)
    {
        if (Ref<D> current = m_Delegate; current.Get())
            current->Invoke(std::forward<A>(args)...);
    }
    const Ref<D>& Delegate() const { return m_Delegate; }

private:
    Ref<D> m_Delegate;
};
} // namespace DivivUvozev
