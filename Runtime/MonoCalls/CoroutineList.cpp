/*
 * Keeps the coroutine records of each behaviour in an intrusive doubly linked list, held in a map
 * inside the script calls' state. The records carry the links, and a record's list field says
 * whether it is linked. Appending creates the behaviour's entry on first use, and unlinking the
 * last record erases it, so an entry in use is never empty.
 */
#include "Runtime/MonoCalls/CoroutineList.h"
#include "Runtime/MonoCalls/Coroutine.h"
#include "Runtime/MonoCalls/MonoCallsState.h"

namespace
{
std::unordered_map<const MonoBehaviour*, CoroutineList>& Lists() { return GetMonoCallsState().coroutineLists; }
} // namespace

CoroutineList* FindCoroutineList(const MonoBehaviour& behaviour)
{
    // Behaviours destroyed after the script calls stopped have no list.
    MonoCallsState* state = GetMonoCallsStateIfExists();
    if (!state)
        return nullptr;
    auto it = state->coroutineLists.find(&behaviour);
    return it == state->coroutineLists.end() ? nullptr : &it->second;
}

void AppendCoroutine(MonoBehaviour& behaviour, Coroutine& coroutine)
{
    // Started after the script calls stopped (a script of an object the
    // engine's stop left over): it runs, listed nowhere.
    if (!GetMonoCallsStateIfExists())
        return;
    CoroutineList& list = Lists()[&behaviour];
    list.owner = &behaviour;
    // Elements of an unordered_map keep their address when it rehashes, so this pointer holds
    // until the entry is erased.
    coroutine.list = &list;
    coroutine.previous = list.last;
    coroutine.next = nullptr;
    if (list.last)
        list.last->next = &coroutine;
    else
        list.first = &coroutine;
    list.last = &coroutine;
}

void UnlinkCoroutine(Coroutine& coroutine)
{
    CoroutineList* list = coroutine.list;
    // A record that was never listed, or is already unlinked, passes through unharmed, so stopping
    // twice is fine.
    if (!list)
        return;
    (coroutine.previous ? coroutine.previous->next : list->first) = coroutine.next;
    (coroutine.next ? coroutine.next->previous : list->last) = coroutine.previous;
    coroutine.previous = coroutine.next = nullptr;
    coroutine.list = nullptr;
    // The entry goes with its last record, and the list pointer dangles afterwards.
    if (!list->first)
        Lists().erase(list->owner);
}

Coroutine* FirstCoroutine(const MonoBehaviour& behaviour)
{
    CoroutineList* list = FindCoroutineList(behaviour);
    return list ? list->first : nullptr;
}

void ForgetCoroutineLists(std::unordered_map<const MonoBehaviour*, CoroutineList>& lists)
{
    for (auto& entry : lists)
        for (Coroutine* coroutine = entry.second.first; coroutine;)
        {
            // Read before the links are cleared, or the walk would end at the first record.
            Coroutine* next = coroutine->next;
            coroutine->previous = coroutine->next = nullptr;
            coroutine->list = nullptr;
            coroutine = next;
        }
    lists.clear();
}
