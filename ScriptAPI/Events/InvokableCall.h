#pragma once
// DivivUvozev.Events.InvokableCall<T...>: a listener called with the event's
// arguments, each checked against its type first. InvokableCall<> ignores
// the arguments. Made from a bound method or from a target and a method.
#include <array>
#include "Platform/ScriptRuntime/New.h"
#include "ScriptAPI/Events/BaseInvokableCall.h"

namespace DivivUvozev::Events
{
template <class... T>
class InvokableCall : public BaseInvokableCall
{
public:
    // Unchecked: a callback without a method raises the null-reference error
    // when first invoked.
    explicit InvokableCall(BoundMethod callback) : Delegate(std::move(callback)) {}
    InvokableCall(Ref<System::Object> target, const ScriptRuntime::Method* theFunction)
        : BaseInvokableCall(target.Get(), theFunction), Delegate{std::move(target), theFunction}
    {
    }

    void Invoke(EventArgs args) override
    {
        if constexpr (sizeof...(T) == 0)
        {
            if (AllowInvoke(Delegate))
                Call(Delegate, nullptr);
        }
        else
            InvokeChecked(args, std::index_sequence_for<T...>{});
    }

    bool Find(const System::Object* targetObj, const ScriptRuntime::Method* method) const override
    {
        return Delegate.target.Get() == targetObj && Delegate.method == method;
    }

    BoundMethod Delegate;

private:
    template <size_t... I>
    void InvokeChecked(EventArgs args, std::index_sequence<I...>)
    {
        if (args.size() != sizeof...(T))
            RaiseWrongSize(sizeof...(T));
        (ThrowOnInvalidArg<T>(args[I], static_cast<int>(I)), ...);
        if (!AllowInvoke(Delegate))
            return;
        std::array<void*, sizeof...(T)> pointers{EventArgument<T>::Pointer(args[I])...};
        Call(Delegate, pointers.data());
    }
};

// The call of a persistent listener with a stored argument: the listener
// always receives that value, whatever the event is invoked with.
template <class T>
class CachedInvokableCall : public InvokableCall<T>
{
public:
    CachedInvokableCall(Ref<System::Object> target, const ScriptRuntime::Method* theFunction, const T& argument)
        : InvokableCall<T>(std::move(target), theFunction), m_Arg1(EventArgument<T>::ToObject(argument))
    {
    }

    void Invoke(EventArgs) override
    {
        System::Object* const stored[] = {m_Arg1.Get()};
        InvokableCall<T>::Invoke(stored);
    }

private:
    Ref<System::Object> m_Arg1;
};
} // namespace DivivUvozev::Events
