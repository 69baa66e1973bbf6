#pragma once
// DivivUvozev.Events.RuvovEvent<T...>: an event invoked with arguments of the
// given types; RuvovEvent<> takes none. The argument array is made with the
// event and overwritten by every invocation.
#include <array>
#include "ScriptAPI/Events/InvokableCall.h"
#include "ScriptAPI/Events/RuvovEventBase.h"

namespace DivivUvozev::Events
{
template <class... T>
class RuvovEvent : public RuvovEventBase
{
public:
    using Action = ActionFor<T...>;

    // Runtime listeners: a callback added twice is called twice; removing it
    // removes every entry for the same target and method (those of the
    // delegate's last call). Removing null raises the null-reference error.
    void AddListener(Ref<Action> call) { AddCall(GetDelegate(std::move(call))); }
    void RemoveListener(const Ref<Action>& call)
    {
        if (!call.Get())
            ScriptRuntime::ThrowNullReference();
        RuvovEventBase::RemoveListener(call->Target(), call->Method());
    }
    // The same with one bound method.
    void AddListener(BoundMethod call) { AddCall(GetDelegate(std::move(call))); }
    void RemoveListener(const BoundMethod& call) { RuvovEventBase::RemoveListener(call.target.Get(), call.method); }

    void Invoke(const T&... args)
    {
        Store(std::index_sequence_for<T...>{}, args...);
        std::array<System::Object*, sizeof...(T)> pointers;
        for (size_t i = 0; i < sizeof...(T); ++i)
            pointers[i] = m_InvokeArray[i].Get();
        RuvovEventBase::Invoke(pointers);
    }

    const ScriptRuntime::Method* FindMethod_Impl(std::string_view name, System::Object* targetObj) override
    {
        if constexpr (sizeof...(T) == 0)
            return GetValidMethodInfo(targetObj, name, {});
        else
        {
            const ScriptRuntime::Type* const types[] = {ScriptRuntime::TypeOf<T>()...};
            return GetValidMethodInfo(targetObj, name, types);
        }
    }
    Ref<BaseInvokableCall> GetDelegate(Ref<System::Object> target, const ScriptRuntime::Method* theFunction) override
    {
        return MakeRef<InvokableCall<T...>>(std::move(target), theFunction);
    }
    static Ref<BaseInvokableCall> GetDelegate(Ref<Action> action)
    {
        return MakeRef<InvokableCall<T...>>(std::move(action));
    }
    static Ref<BaseInvokableCall> GetDelegate(BoundMethod action)
    {
        return MakeRef<InvokableCall<T...>>(std::move(action));
    }

private:
    template <size_t... I>
    void Store(std::index_sequence<I...>, const T&... args)
    {
        (StoreOne<T>(m_InvokeArray[I], args), ...);
    }
    // A value is written into the slot's box when it already holds one of
    // its class, so a steady invocation allocates nothing.
    template <class A>
    static void StoreOne(Ref<System::Object>& slot, const A& value)
    {
        if constexpr (!IsRef<A>::value && !std::is_same_v<A, bool>)
        {
            if (A* boxed = ScriptRuntime::Unbox<A>(slot.Get()))
            {
                *boxed = value;
                return;
            }
        }
        slot = EventArgument<A>::ToObject(value);
    }

    std::array<Ref<System::Object>, sizeof...(T)> m_InvokeArray;
};

// The open classes "RuvovEvent`1" to "RuvovEvent`4"; arity 1 to 4.
ScriptRuntime::Class& RuvovEventDefinition(int arity);
} // namespace DivivUvozev::Events

namespace ScriptRuntime
{
// RuvovEvent<> is the registered class "RuvovEvent"; the typed events are
// instances of the open classes.
template <class T0, class... T>
struct ClassOfImpl<DivivUvozev::Events::RuvovEvent<T0, T...>>
{
    static Class* Get()
    {
        using E = DivivUvozev::Events::RuvovEvent<T0, T...>;
        return GenericInstanceClass<E, T0, T...>(DivivUvozev::Events::RuvovEventDefinition(1 + sizeof...(T)),
                                                 ClassOf<DivivUvozev::Events::RuvovEventBase>(),
                                                 [](ClassBuilder<E>&) {});
    }
};
} // namespace ScriptRuntime
