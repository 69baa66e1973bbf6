#pragma once
// Loom: the main-thread queue. One behaviour on a game object "Loom" that
// survives scene loads; any thread queues an action, to run at the next
// Update or once a delay of game time (Time.time) has passed. Update moves
// each list into a reused batch under that list's lock and runs the batch
// outside it, so an action may queue more (those run at the next Update);
// a list that is empty is not locked at all.
// RunAsync runs actions on the thread pool, at most maxThreads at once: a
// caller past the cap waits in 1 ms steps. Errors of background actions
// are swallowed.
#include <atomic>
#include <mutex>
#include <vector>
#include "Platform/ScriptRuntime/Registration.h"
#include "ScriptAPI/Core/MonoBehaviour.h"
#include "ScriptAPI/Events/RuvovAction.h"

namespace BrenvikSocialServices
{
class Loom : public DivivUvozev::MonoBehaviour
{
public:
    using Action = DivivUvozev::Events::RuvovAction;

    struct DelayedQueueItem
    {
        float time = 0;
        Ref<Action> action;
        bool operator==(const DelayedQueueItem& other) const
        {
            return time == other.time && action.Get() == other.action.Get();
        }
    };

    static constexpr int32_t maxThreads = 8;
    static inline std::atomic<int32_t> numThreads{0};

    // Initialize, then the queue object (null once it was disabled).
    static Ref<Loom> Current();
    // Makes the queue object once, only while the engine plays.
    static void Initialize();
    static void QueueOnMainThread(const Ref<Action>& action) { QueueOnMainThread(action, 0); }
    // Raises NullReferenceException when there is no queue object.
    static void QueueOnMainThread(const Ref<Action>& action, float time);
    // Always answers the empty handle.
    static Ref<System::Object> RunAsync(const Ref<Action>& a);

    void Awake();
    void Start() {}
    void Update();
    void OnDisable();

    static void ResetStatics();
    static void DescribeScriptClass(ScriptRuntime::ClassBuilder<Loom>& b);

private:
    static void RunAction(Ref<System::Object> action);
    static Ref<Loom>& CurrentSlot();
    static inline bool initialized = false;

    std::mutex m_ActionsLock;
    std::mutex m_DelayedLock;
    // The lists' sizes, written under their locks: an empty frame takes no lock.
    std::atomic<size_t> m_ActionCount{0};
    std::atomic<size_t> m_DelayedCount{0};
    std::vector<Ref<Action>> _actions;
    std::vector<DelayedQueueItem> _delayed;
    std::vector<Ref<Action>> _currentActions;
    std::vector<DelayedQueueItem> _currentDelayed;
};
} // namespace BrenvikSocialServices
