#include "Runtime/MonoCalls/CoroutineList.h"
#include <unordered_map>
#include "Runtime/MonoCalls/Coroutine.h"

namespace
{
// Node-based: a list's address stays valid while other behaviours come and go.
std::unordered_map<const MonoBehaviour*, CoroutineList>& Lists()
{
    static std::unordered_map<const MonoBehaviour*, CoroutineList> lists;
    return lists;
}
} // namespace

CoroutineList* FindCoroutineList(const MonoBehaviour& behaviour)
{
    auto it = Lists().find(&behaviour);
    return it == Lists().end() ? nullptr : &it->second;
}

void AppendCoroutine(MonoBehaviour& behaviour, Coroutine& coroutine)
{
    CoroutineList& list = Lists()[&behaviour];
    list.owner = &behaviour;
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
    if (!list)
        return;
    (coroutine.previous ? coroutine.previous->next : list->first) = coroutine.next;
    (coroutine.next ? coroutine.next->previous : list->last) = coroutine.previous;
    coroutine.previous = coroutine.next = nullptr;
    coroutine.list = nullptr;
    if (!list->first)
        Lists().erase(list->owner);
}

Coroutine* FirstCoroutine(const MonoBehaviour& behaviour)
{
    CoroutineList* list = FindCoroutineList(behaviour);
    return list ? list->first : nullptr;
}
