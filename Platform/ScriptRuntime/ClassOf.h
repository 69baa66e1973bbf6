#pragma once
// Maps C++ types to script classes and types. Every C++ type has one Class (its
// shell), kept in the runtime state's class table; registration fills the
// shell, so members may name classes that register later. Ref<T> maps to T's
// class; arrays and generic lists map to their lazily made classes (see
// Array.h, List.h).
#include <atomic>
#include <cstdint>
#include <type_traits>
#include "Platform/ScriptRuntime/Class.h"
#include "Platform/ScriptRuntime/Ref.h"

namespace ScriptRuntime
{
// A new, empty class kept by the runtime's state.
Class& NewClassShell();

// A C++ type's way to its shell. The class table binds it at the type's first
// use and empties it when the table goes, so a handle never outlives its shell.
struct ClassHandle
{
    std::atomic<Class*> shell{nullptr};
};

// Makes the handle's shell in the class table and binds the handle to it;
// returns the shell already bound when another thread got there first.
Class& BindClassShell(ClassHandle& handle);

template <class T>
Class& ClassSlot()
{
    static constinit ClassHandle handle;
    if (Class* shell = handle.shell.load(std::memory_order_acquire)) [[likely]]
        return *shell;
    return BindClassShell(handle);
}

template <class T, class = void>
struct ClassOfImpl
{
    static Class* Get() { return &ClassSlot<T>(); }
};
template <class T>
struct ClassOfImpl<Ref<T>> : ClassOfImpl<T> {};
template <>
struct ClassOfImpl<long long> : ClassOfImpl<int64_t> {};
template <>
struct ClassOfImpl<unsigned long long> : ClassOfImpl<uint64_t> {};

template <class T>
Class* ClassOf() { return ClassOfImpl<std::remove_cvref_t<T>>::Get(); }

// Type of a member or parameter declared as T (T& non-const is by-reference).
template <class T>
const Type* TypeOf()
{
    Class* c = ClassOf<T>();
    if constexpr (std::is_lvalue_reference_v<T> && !std::is_const_v<std::remove_reference_t<T>>)
        return &c->byRefType;
    else
        return &c->type;
}
} // namespace ScriptRuntime
