#pragma once
// Pass runs for a final behaviour class: its nodes, declared with
// `&kBehaviourPassRunsOf<T>`, are called in a loop that knows their class,
// so each call is direct (and inlined where the body allows) instead of a
// virtual call through the owner's vtable. It walks the pass's copy of the
// list's order and keeps the cursor on the next node before each call; it
// hands back when a node of another class (or the end) is next or any list
// changed (the pass then goes on from the cursor through the list).
#include <type_traits>

#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Lifecycle/BehaviourListNode.h"

enum class BehaviourPassMethod
{
    Update,
    FixedUpdate,
    LateUpdate,
};

template <class T, BehaviourPassMethod Method>
size_t RunBehaviourPassOf(BehaviourPassCursor& cursor, const BehaviourPassEntry* order, size_t at, uint64_t changes);

template <class T>
inline constexpr BehaviourPassRuns kBehaviourPassRunsOf = {
    &RunBehaviourPassOf<T, BehaviourPassMethod::Update>,
    &RunBehaviourPassOf<T, BehaviourPassMethod::FixedUpdate>,
    &RunBehaviourPassOf<T, BehaviourPassMethod::LateUpdate>,
};

// The pass called it on order[at], an entry of these runs. While no list
// changes, the entry after a node is its next node.
template <class T, BehaviourPassMethod Method>
size_t RunBehaviourPassOf(BehaviourPassCursor& cursor, const BehaviourPassEntry* order, size_t at, uint64_t changes)
{
    // A qualified call is the final overrider only when nothing derives.
    static_assert(std::is_final_v<T> && std::is_base_of_v<Behaviour, T>);
    do
    {
        T* owner = static_cast<T*>(order[at++].owner);
        cursor.next = order[at].node;
        if constexpr (Method == BehaviourPassMethod::Update)
            owner->T::Update();
        else if constexpr (Method == BehaviourPassMethod::FixedUpdate)
            owner->T::FixedUpdate();
        else
            owner->T::LateUpdate();
        // A change may have moved the copy (a join reserves room): test it first.
    } while (gBehaviourListChanges == changes && order[at].runs == &kBehaviourPassRunsOf<T>);
    return at;
}
