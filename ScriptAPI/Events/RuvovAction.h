#pragma once
// DivivUvozev.Events.RuvovAction, a delegate with no parameters and no
// result; RuvovActionOf<T0..T3>, the script's RuvovAction<T0..T3>, the
// delegates of one to four parameters, which an event (ScriptEvent.h) holds.
// A delegate names a method its target's class registered: one made from a
// member function pointer finds the registered method reflection would find.
// Delegates never change once made.
#include <type_traits>
#include <vector>
#include "Platform/ScriptRuntime/Action.h"
#include "Platform/ScriptRuntime/Attribute.h"
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Generic.h"
#include "Platform/ScriptRuntime/Invoker.h"
#include "Platform/ScriptRuntime/Method.h"
#include "ScriptAPI/Events/ScriptEvent.h"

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

    // The bound-method form, unchecked; null for a call without a method.
    static Ref<RuvovAction> FromCall(Call call);

    // The combined delegates first, then this one; the first exception ends the call.
    void Invoke();
    const std::vector<Call>& GetInvocationList() const { return m_Calls; }
    // Delegate.Target and Delegate.Method: those of the last combined call.
    System::Object* Target() const { return m_Calls.back().target.Get(); }
    const ScriptRuntime::Method* Method() const { return m_Calls.back().method; }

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
    // An invocation list of one call.
    static std::vector<Call> OneCall(Call call);
    // The collector follows the targets of an invocation list.
    static void VisitTargets(std::vector<Call>& calls, const ScriptRuntime::SlotVisitor& visit);
    static void VisitReferences(System::Object& action, const ScriptRuntime::SlotVisitor& visit);

private:
    static Ref<RuvovAction> FromCalls(std::vector<Call> calls);
    std::vector<Call> m_Calls;
};

// The open classes "RuvovAction`1" to "RuvovAction`4"; arity 1 to 4.
ScriptRuntime::Class& RuvovActionDefinition(int arity);
// Raises ArgumentException "method arguments are incompatible" unless the
// method takes that many parameters, each of the given type or, for a
// reference type, of a class it derives from, and is static exactly when
// there is no target.
void CheckListenerShape(const ScriptRuntime::Method* method, const System::Object* target,
                        std::initializer_list<const ScriptRuntime::Type*> params);

template <class... T>
class RuvovActionOf final : public System::MulticastDelegate
{
    static_assert(sizeof...(T) >= 1 && sizeof...(T) <= 4, "one to four parameters");

public:
    using Call = RuvovAction::Call;

    // CheckListenerShape's ArgumentException for a method of another shape.
    static Ref<RuvovActionOf> New(Ref<System::Object> target, const ScriptRuntime::Method* method)
    {
        CheckListenerShape(method, target.Get(), {ScriptRuntime::TypeOf<T>()...});
        return FromCalls(RuvovAction::OneCall({std::move(target), method}));
    }
    template <auto F>
    static Ref<RuvovActionOf> New(Ref<System::Object> target = nullptr)
    {
        return New(target, ScriptRuntime::FindRegisteredMethod(target.Get(), &ScriptRuntime::InvokeFunction<F>));
    }
    // The bound-method form, unchecked; null for a call without a method.
    static Ref<RuvovActionOf> FromCall(Call call)
    {
        if (!call.method)
            return nullptr;
        return FromCalls(RuvovAction::OneCall(std::move(call)));
    }

    // The combined delegates in order; the first exception ends the call.
    void Invoke(T... args)
    {
        void* pointers[] = {ArgumentPointer(args)...};
        for (const Call& call : m_Calls)
        {
            Ref<System::Exception> exception;
            ScriptRuntime::Invoke(call.method, call.target.Get(), pointers, &exception);
            if (exception.Get())
                ScriptRuntime::Raise(exception);
        }
    }
    const std::vector<Call>& GetInvocationList() const { return m_Calls; }
    System::Object* Target() const { return m_Calls.back().target.Get(); }
    const ScriptRuntime::Method* Method() const { return m_Calls.back().method; }
    static void VisitReferences(System::Object& action, const ScriptRuntime::SlotVisitor& visit)
    {
        RuvovAction::VisitTargets(static_cast<RuvovActionOf&>(action).m_Calls, visit);
    }

    static Ref<RuvovActionOf> Combine(const Ref<RuvovActionOf>& a, const Ref<RuvovActionOf>& b)
    {
        if (!a.Get())
            return b;
        if (!b.Get())
            return a;
        return FromCalls(RuvovAction::CombineCalls(a->m_Calls, b->m_Calls));
    }
    static Ref<RuvovActionOf> Remove(const Ref<RuvovActionOf>& from, const Ref<RuvovActionOf>& value)
    {
        if (!from.Get() || !value.Get())
            return from;
        std::vector<Call> rest = RuvovAction::RemoveCalls(from->m_Calls, value->m_Calls);
        if (rest.size() == from->m_Calls.size())
            return from;
        return FromCalls(std::move(rest));
    }

private:
    static Ref<RuvovActionOf> FromCalls(std::vector<Call> calls)
    {
        if (calls.empty())
            return nullptr;
        Ref<RuvovActionOf> action = MakeRef<RuvovActionOf>();
        action->m_Calls = std::move(calls);
        return action;
    }
    template <class A>
    static void* ArgumentPointer(A& value)
    {
        if constexpr (IsRef<A>::value || System::IsArrayOf<A>::value)
            return static_cast<System::Object*>(value.Get());
        else
            return &value;
    }

    std::vector<Call> m_Calls;
};
} // namespace DivivUvozev::Events

namespace ScriptRuntime
{
template <class... T>
struct ClassOfImpl<DivivUvozev::Events::RuvovActionOf<T...>>
{
    static Class* Get()
    {
        using A = DivivUvozev::Events::RuvovActionOf<T...>;
        return GenericInstanceClass<A, T...>(DivivUvozev::Events::RuvovActionDefinition(sizeof...(T)),
                                             ClassOf<System::MulticastDelegate>(),
                                             [](ClassBuilder<A>& b) {
                                                 b.template Method<&A::Invoke>("Invoke");
                                                 b.NativeReferences(&A::VisitReferences);
                                             });
    }
};
} // namespace ScriptRuntime
