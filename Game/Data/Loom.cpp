/*
 * Carries work between threads: actions queued from anywhere run inside Update, and RunAsync sends
 * actions the other way, to the thread pool. A single current object, kept in a static slot, owns
 * two lists, one for immediate and one for delayed actions. Each list has its own lock and an
 * atomic size that Update checks first. Initialize or Awake must have filled the slot before
 * anything can be queued.
 */
#include "Game/Data/Loom.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include "Platform/ScriptRuntime/ThreadPool.h"
#include "ScriptAPI/Core/Application.h"
#include "ScriptAPI/Core/GameObject.h"
#include "ScriptAPI/Core/Time.h"

namespace BrenvikSocialServices
{
// Hands out the slot itself, so callers can both read and replace the current object.
Ref<Loom>& Loom::CurrentSlot()
{
    static Ref<Loom>& current = *new Ref<Loom>;  // never destroyed, like any static field
    return current;
}

Ref<Loom> Loom::Current()
{
    Initialize();
    return CurrentSlot();
}

void Loom::Initialize()
{
    // Outside play the flag stays false, so a later call during play still makes the object.
    if (initialized || !DivivUvozev::Application::isPlaying())
        return;
    // Set before the object is made, so a nested call during AddComponent returns here instead of
    // making a second one.
    initialized = true;
    Ref<DivivUvozev::GameObject> holder = DivivUvozev::GameObject::New(System::String::New("Loom"));
    CurrentSlot() = holder->AddComponent<Loom>();
}

void Loom::Awake()
{
    DivivUvozev::Object::DontDestroyOnLoad(gameObject());
    // An object that did not come from Initialize becomes the current one too, and the flag then
    // keeps Initialize from adding another.
    CurrentSlot() = Ref<Loom>(this);
    initialized = true;
}

void Loom::OnDisable()
{
    // The slot is emptied only by its present owner; disabling an older object leaves a newer one
    // in place. The initialized flag stays set, so Initialize does not make a replacement.
    if (CurrentSlot() == Ref<Loom>(this))
        CurrentSlot() = nullptr;
}

void Loom::QueueOnMainThread(const Ref<Action>& action, float time)
{
    Ref<Loom> queue = Current();
    if (time != 0)
    {
        // At game time 12.0 a delay of 0.5 gives 12.5, and the action runs in the first Update at
        // or after that time. A negative delay also lands in this list and is due at once.
        const float due = DivivUvozev::Time::time() + time;
        std::lock_guard<std::mutex> lock(queue->m_DelayedLock);
        queue->_delayed.push_back({due, action});
        queue->m_DelayedCount.store(queue->_delayed.size(), std::memory_order_release);
    }
    else
    {
        std::lock_guard<std::mutex> lock(queue->m_ActionsLock);
        queue->_actions.push_back(action);
        queue->m_ActionCount.store(queue->_actions.size(), std::memory_order_release);
    }
}

void Loom::Update()
{
    // The previous batch is released here rather than after its run, and the vector keeps its
    // memory for reuse.
    _currentActions.clear();
    // An action added just after this check is picked up by the next Update.
    if (m_ActionCount.load(std::memory_order_acquire) != 0)
    {
        std::lock_guard<std::mutex> lock(m_ActionsLock);
        _currentActions.insert(_currentActions.end(), _actions.begin(), _actions.end());
        _actions.clear();
        m_ActionCount.store(0, std::memory_order_relaxed);
    }
    // The delayed list is examined after this loop, so a delayed item queued by one of these
    // actions is already considered in the same Update.
    for (const Ref<Action>& action : _currentActions)
        action->Invoke();
    _currentDelayed.clear();
    if (m_DelayedCount.load(std::memory_order_acquire) != 0)
    {
        const float now = DivivUvozev::Time::time();
        std::lock_guard<std::mutex> lock(m_DelayedLock);
        // Due items keep the order in which they were queued, not the order of their times: items
        // due at 5.0 and then 4.0 run in that order at 5.1.
        for (const DelayedQueueItem& item : _delayed)
            if (item.time <= now)
                _currentDelayed.push_back(item);
        // Every item searched for was copied from this list under the same lock, so the search
        // finds it. Of two equal entries each pass removes one.
        for (const DelayedQueueItem& item : _currentDelayed)
            _delayed.erase(std::find(_delayed.begin(), _delayed.end(), item));
        m_DelayedCount.store(_delayed.size(), std::memory_order_relaxed);
    }
    for (const DelayedQueueItem& item : _currentDelayed)
        item.action->Invoke();
}

Ref<System::Object> Loom::RunAsync(const Ref<Action>& a)
{
    Initialize();
    // Blocks the calling thread, the main thread included, while eight actions are counted as
    // running.
    while (numThreads.load() >= maxThreads)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Counted before queueing, so the matching decrement in RunAction cannot come first.
    numThreads.fetch_add(1);
    System::Threading::ThreadPool::QueueUserWorkItem(System::Threading::WaitCallback::New<&Loom::RunAction>(), a);
    return nullptr;
}

void Loom::RunAction(Ref<System::Object> action)
{
    try
    {
        // The cast relies on RunAsync being the one that passes the state object, which is an
        // Action there.
        static_cast<Action*>(action.Get())->Invoke();
    }
    catch (const ScriptRuntime::ScriptException&)
    {
        // Background errors are dropped; the count below still goes down.
    }
    numThreads.fetch_sub(1);
}

void Loom::ResetStatics()
{
    // Forgets the object without destroying it; the next Initialize during play makes a new one.
    CurrentSlot() = nullptr;
    initialized = false;
    numThreads = 0;
}

void Loom::DescribeScriptClass(ScriptRuntime::ClassBuilder<Loom>& b)
{
    using C = Loom;
    b.Name("BrenvikSocialServices", "Loom")
        .Base<DivivUvozev::MonoBehaviour>()
        .StaticField("initialized", &C::initialized, ScriptRuntime::kFieldPrivate)
        .Method<&C::RunAction>("RunAction")
        .Method<&C::Awake>("Awake")
        .Method<&C::Start>("Start")
        .Method<&C::Update>("Update")
        .Method<&C::OnDisable>("OnDisable");
}
} // namespace BrenvikSocialServices
