#pragma once
// An object kept for one runtime state's life by a layer above the runtime:
// made at its first use in a state and destroyed by Cleanup (after the pool's
// workers are joined, while the state is still the published one), so a
// restarted runtime never reaches the last state's object. Use it for state
// the runtime's threads reach, such as lists other threads feed.
#include <atomic>

namespace ScriptRuntime
{
// A type's way to its object, bound at the first use in a state and emptied
// when the state lets its objects go.
struct StateObjectHandle
{
    std::atomic<void*> object{nullptr};
};

// Makes the object in the runtime state's table and binds the handle to it;
// returns the object already bound when another thread got there first.
// make runs under the table's lock: it must not make another state object.
void* BindStateObject(StateObjectHandle& handle, void* (*make)(), void (*destroy)(void*));

template <class T>
StateObjectHandle& StateObjectHandleOf()
{
    static constinit StateObjectHandle handle;
    return handle;
}

// The state's object of type T, made at the first use (which makes the state
// when there is none).
template <class T>
T& StateObject()
{
    StateObjectHandle& handle = StateObjectHandleOf<T>();
    if (void* object = handle.object.load(std::memory_order_acquire)) [[likely]]
        return *static_cast<T*>(object);
    void* made = BindStateObject(
        handle, []() -> void* { return new T(); }, [](void* object) { delete static_cast<T*>(object); });
    return *static_cast<T*>(made);
}

// The state's object of type T, or null when none is made: for readers that
// have nothing to do without one and must not make a state.
template <class T>
T* FindStateObject()
{
    return static_cast<T*>(StateObjectHandleOf<T>().object.load(std::memory_order_acquire));
}
} // namespace ScriptRuntime
