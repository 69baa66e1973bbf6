#pragma once
// The coroutines of each behaviour, oldest first. The behaviour class keeps
// no list of its own, so the lists live here, keyed by behaviour.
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
