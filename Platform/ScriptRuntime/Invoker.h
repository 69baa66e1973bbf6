/*
 * Turns a C++ function known at compile time into a plain function taking a target and an argument
 * array, the shape Method stores as its invoker. FunctionTraits splits the function's type into
 * owner, result and parameters and hands them to SignatureTraits. InvokeFunction then goes through
 * Call and Expand, which read arguments with ArgumentFrom and the target with TargetAs, and wrap
 * the result with ResultToObject. InvokeVoidFunction takes the shorter CallVoid path, with no
 * result to wrap.
 */
#pragma once
// Invokers generated from C++ member and free functions: the argument-pointer
// array is unpacked by parameter type, the target cast to the declaring
// class, and the result boxed when it is a value.
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>
#include "Platform/ScriptRuntime/Array.h"
#include "Platform/ScriptRuntime/Boxed.h"

namespace ScriptRuntime
{
// Argument i as parameter type P: values and by-ref slots are read through
// the pointer, references are the pointer itself.
template <class P>
decltype(auto) ArgumentFrom(void* a)
{
    using D = std::remove_cvref_t<P>;
    // True just for a non-const lvalue reference. Ref<T>& then yields the slot behind the pointer,
    // so the function can write to it, while const Ref<T>& takes the branch below, where a
    // temporary Ref is made from the object pointer.
    constexpr bool byRef = std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>;
    if constexpr (IsRef<D>::value && !byRef)
        return D(static_cast<typename IsRef<D>::Element*>(static_cast<System::Object*>(a)));
    else if constexpr (System::IsArrayOf<D>::value && !byRef)
        return D(Ref<System::Array>(static_cast<System::Array*>(static_cast<System::Object*>(a))));
    else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<System::Object, std::remove_pointer_t<D>>)
        return static_cast<D>(static_cast<System::Object*>(a));
    else
        return *static_cast<D*>(a);
}

// Object-like results are passed on as references; everything else is boxed as its bare type, so a
// const int& result boxes an int.
template <class R>
Ref<System::Object> ResultToObject(R&& result)
{
    using D = std::remove_cvref_t<R>;
    if constexpr (IsRef<D>::value || System::IsArrayOf<D>::value)
        return Ref<System::Object>(result.Get());
    else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<System::Object, std::remove_pointer_t<D>>)
        return Ref<System::Object>(result);
    else
        return Box<D>(result);
}

template <class C>
C* TargetAs(void* target)
{
    if (!target)
        ThrowNullReference();
    // A script object's address arrives as a System::Object*, so the void* has to go back through
    // that type before the downcast; a value type's target is the value's own address.
    if constexpr (std::is_base_of_v<System::Object, C>)
        return static_cast<C*>(static_cast<System::Object*>(target));
    else
        return static_cast<C*>(target);
}

template <class R, class Owner, bool Member, class... A>
struct SignatureTraits
{
    using Return = R;
    using Class = Owner;
    static constexpr bool isMember = Member;
    // One Type per declared parameter, in the order of args; the target is not among them.
    static std::vector<const Type*> ParamTypes() { return {TypeOf<A>()...}; }

    template <auto F>
    static Ref<System::Object> Call(void* target, void** args)
    {
        return Expand<F>(target, args, std::index_sequence_for<A...>{});
    }

    template <auto F>
    static void CallVoid(void* target, void** args)
    {
        ExpandVoid<F>(target, args, std::index_sequence_for<A...>{});
    }

private:
    template <auto F, std::size_t... I>
    static void ExpandVoid([[maybe_unused]] void* target, [[maybe_unused]] void** args, std::index_sequence<I...>)
    {
        if constexpr (Member)
            (TargetAs<Owner>(target)->*F)(ArgumentFrom<A>(args[I])...);
        else
            F(ArgumentFrom<A>(args[I])...);
    }

    template <auto F, std::size_t... I>
    static Ref<System::Object> Expand([[maybe_unused]] void* target, [[maybe_unused]] void** args,
                                      std::index_sequence<I...>)
    {
        // decltype(auto) keeps a reference result a reference, so nothing is copied before
        // ResultToObject.
        auto call = [&]() -> decltype(auto) {
            if constexpr (Member)
                return (TargetAs<Owner>(target)->*F)(ArgumentFrom<A>(args[I])...);
            else
                return F(ArgumentFrom<A>(args[I])...);
        };
        if constexpr (std::is_void_v<R>)
        {
            call();
            return nullptr;
        }
        else
            return ResultToObject(call());
    }
};

// Left undefined, so a function type matched by none of the forms below fails to compile. const
// and noexcept are part of the type, so their combinations need forms of their own.
template <class F>
struct FunctionTraits;
template <class R, class... A>
struct FunctionTraits<R (*)(A...)> : SignatureTraits<R, void, false, A...> {};
template <class R, class... A>
struct FunctionTraits<R (*)(A...) noexcept> : SignatureTraits<R, void, false, A...> {};
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...)> : SignatureTraits<R, C, true, A...> {};
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...) const> : SignatureTraits<R, C, true, A...> {};
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...) noexcept> : SignatureTraits<R, C, true, A...> {};
template <class R, class C, class... A>
struct FunctionTraits<R (C::*)(A...) const noexcept> : SignatureTraits<R, C, true, A...> {};

// F is a template argument, so each function gets its own instantiation, whose address fits
// Invoker.
template <auto F>
Ref<System::Object> InvokeFunction(void* target, void** args)
{
    return FunctionTraits<decltype(F)>::template Call<F>(target, args);
}

// For methods returning void only.
template <auto F>
void InvokeVoidFunction(void* target, void** args)
{
    FunctionTraits<decltype(F)>::template CallVoid<F>(target, args);
}
} // namespace ScriptRuntime
