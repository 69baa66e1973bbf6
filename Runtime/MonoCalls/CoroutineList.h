#pragma once
// The coroutines of each behaviour, oldest first. The behaviour class keeps
// no list of its own, so the lists live in the script calls' state
// (MonoCallsState), keyed by behaviour.
#include <unordered_map>

struct Coroutine;
class MonoBehaviour;

struct CoroutineList
{
    Coroutine* first = nullptr;
    Coroutine* last = nullptr;
    const MonoBehaviour* owner = nullptr;
};

// Null when the behaviour has never had a coroutine listed.
CoroutineList* FindCoroutineList(const MonoBehaviour& behaviour);
void AppendCoroutine(MonoBehaviour& behaviour, Coroutine& coroutine);
void UnlinkCoroutine(Coroutine& coroutine);
Coroutine* FirstCoroutine(const MonoBehaviour& behaviour);

// Unlinks every coroutine still listed, so none points at a list that goes.
void ForgetCoroutineLists(std::unordered_map<const MonoBehaviour*, CoroutineList>& lists);
