#pragma once
// DivivUvozev.Events.InvokableCall<T...>: a listener called with the event's
// arguments, each checked against its type first. InvokableCall<> ignores
// the arguments. Made from a delegate (RuvovAction for none, RuvovActionOf<T...>
// otherwise), a bound method, or a target and a method.
#include <array>
#include "Platform/ScriptRuntime/New.h"
#include "ScriptAPI/Events/BaseInvokableCall.h"

namespace DivivUvozev::Events
{
template <class... T>
struct ActionType
{
    using type = RuvovActionOf<T...>;
};
template <>
struct ActionType<>
{
    using type = RuvovAction;
};
// The delegate type of listeners taking T...
template <class... T>
using ActionFor = typename ActionType<T...>::type;

template <class... T>
class InvokableCall : public BaseInvokableCall
{
public:
    using Action = ActionFor<T...>;

    // Unchecked: a null delegate raises the null-reference error when first
    // invoked.
    explicit InvokableCall(Ref<Action> action) : Delegate(std::move(action)) {}
    explicit InvokableCall(BoundMethod callback) : Delegate(Action::FromCall(std::move(callback))) {}
    // The method must take exactly T... (ArgumentException otherwise).
    InvokableCall(Ref<System::Object> target, const ScriptRuntime::Method* theFunction)
        : BaseInvokableCall(target.Get(), theFunction), Delegate(Action::New(std::move(target), theFunction))
    {
    }

    void Invoke(EventArgs args) override
    {
        if constexpr (sizeof...(T) == 0)
        {
            if (AllowInvoke(Delegate))
                CallAll(*Delegate, nullptr);
        }
        else
            InvokeChecked(args, std::index_sequence_for<T...>{});
    }

    bool Find(const System::Object* targetObj, const ScriptRuntime::Method* method) const override
    {
        return Delegate.Get() && Delegate->Target() == targetObj && Delegate->Method() == method;
    }

    Ref<Action> Delegate;

protected:
    // The base constructor's checks, then the given delegate.
    InvokableCall(Ref<System::Object> target, const ScriptRuntime::Method* theFunction, Ref<Action> action)
        : BaseInvokableCall(target.Get(), theFunction), Delegate(std::move(action))
    {
    }

private:
    template <size_t... I>
    void InvokeChecked(EventArgs args, std::index_sequence<I...>)
    {
        if (args.size() != sizeof...(T))
            RaiseWrongSize(sizeof...(T));
        (ThrowOnInvalidArg<T>(args[I], static_cast<int>(I)), ...);
        if (!Delegate.Get())
            ScriptRuntime::ThrowNullReference();
        // A delegate of one call (every runtime listener) is tested and run
        // here; the loop over combined calls stays out of this path, so the
        // common call keeps few registers.
        const std::vector<BoundMethod>& calls = Delegate->GetInvocationList();
        if (calls.size() != 1) [[unlikely]]
        {
            InvokeCombined(args, std::index_sequence<I...>{});
            return;
        }
        const BoundMethod& call = calls.front();
        if (!AllowInvoke(call))
            return;
        std::array<void*, sizeof...(T)> pointers{EventArgument<T>::Pointer(args[I])...};
        CallAllowed(call, pointers.data());
    }
    template <size_t... I>
    [[gnu::noinline]] void InvokeCombined(EventArgs args, std::index_sequence<I...>)
    {
        if (!AllowInvoke(Delegate))
            return;
        std::array<void*, sizeof...(T)> pointers{EventArgument<T>::Pointer(args[I])...};
        CallAll(*Delegate, pointers.data());
    }
};

// The call of a persistent listener with a stored argument: the listener
// always receives that value, whatever the event is invoked with. The
// reference form stands for every parameter class: its method's parameter
// class was matched when the listener was resolved.
template <class T>
class CachedInvokableCall : public InvokableCall<T>
{
public:
    CachedInvokableCall(Ref<System::Object> target, const ScriptRuntime::Method* theFunction, const T& argument)
        : InvokableCall<T>(target, theFunction, MakeDelegate(target, theFunction)),
          m_Arg1(EventArgument<T>::ToObject(argument))
    {
    }

    void Invoke(EventArgs) override
    {
        System::Object* const stored[] = {m_Arg1.Get()};
        InvokableCall<T>::Invoke(stored);
    }

    static void VisitReferences(System::Object& call, const ScriptRuntime::SlotVisitor& visit)
    {
        ScriptRuntime::VisitNativeMember(static_cast<CachedInvokableCall&>(call).m_Arg1, visit);
    }

private:
    static Ref<ActionFor<T>> MakeDelegate(const Ref<System::Object>& target, const ScriptRuntime::Method* theFunction)
    {
        if (!target.Get() || !theFunction)
            return nullptr;  // the base constructor raises first
        if constexpr (IsRef<T>::value)
            return ActionFor<T>::FromCall({target, theFunction});
        else
            return ActionFor<T>::New(target, theFunction);
    }

    Ref<System::Object> m_Arg1;
};

// The open classes "InvokableCall`1" to "InvokableCall`4" (arity 1 to 4) and
// "CachedInvokableCall`1".
ScriptRuntime::Class& InvokableCallDefinition(int arity);
ScriptRuntime::Class& CachedInvokableCallDefinition();
} // namespace DivivUvozev::Events

namespace ScriptRuntime
{
// InvokableCall<> is the registered class "InvokableCall".
template <class T0, class... T>
struct ClassOfImpl<DivivUvozev::Events::InvokableCall<T0, T...>>
{
    static Class* Get()
    {
        using C = DivivUvozev::Events::InvokableCall<T0, T...>;
        return GenericInstanceClass<C, T0, T...>(DivivUvozev::Events::InvokableCallDefinition(1 + sizeof...(T)),
                                                 ClassOf<DivivUvozev::Events::BaseInvokableCall>(),
                                                 [](ClassBuilder<C>& b) { b.template NativeMembers<&C::Delegate>(); });
    }
};
template <class T>
struct ClassOfImpl<DivivUvozev::Events::CachedInvokableCall<T>>
{
    static Class* Get()
    {
        using C = DivivUvozev::Events::CachedInvokableCall<T>;
        return GenericInstanceClass<C, T>(DivivUvozev::Events::CachedInvokableCallDefinition(),
                                          ClassOf<DivivUvozev::Events::InvokableCall<T>>(),
                                          [](ClassBuilder<C>& b) { b.NativeReferences(&C::VisitReferences); });
    }
};
} // namespace ScriptRuntime
