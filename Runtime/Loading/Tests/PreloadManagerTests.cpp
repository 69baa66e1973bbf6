/*
 * Tests the preload manager with a scripted operation in place of real loading. RecordingOperation
 * notes its perform and integrate calls in a Journal that both threads write to, and tests compare
 * the lines with the expected order. Its atomic switches let a test hold the loading thread inside
 * an operation or withhold activation. The manager holds a reference of its own from queueing
 * until delivery or cancellation, so tests still have to release the one they got from new.
 */
#include "Runtime/Base/Thread.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Loading/PreloadManagerOperation.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

namespace
{
// Shared by the loading thread and the test. Get returns a copy made under the lock, so a
// comparison can't see the list change.
struct Journal
{
    std::mutex mutex;
    std::vector<std::string> lines;
    void Add(const std::string& line)
    {
        std::lock_guard<std::mutex> lock(mutex);
        lines.push_back(line);
    }
    std::vector<std::string> Get()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return lines;
    }
};

class RecordingOperation : public PreloadManagerOperation
{
public:
    RecordingOperation(Journal& journal, std::string name, bool integrate = false, bool mustComplete = false)
        : m_Journal(journal), m_Name(std::move(name)), m_Integrate(integrate), m_MustComplete(mustComplete)
    {
    }
    void PerformOnLoadingThread() override
    {
        // Written before the hold loop, so a test that sees this line knows that the thread is
        // inside the operation.
        m_Journal.Add("perform " + m_Name);
        while (holdLoading.load())
            Thread::Sleep(0.001);
        // An operation that needs integration stops at 0.9 and is finished later by
        // IntegrateOnMainThread. Any other one is already done here, on the loading thread.
        if (m_Integrate)
            SetProgress(0.9f);
        else
            FinishWithProgress(1.0f);
    }
    void IntegrateOnMainThread() override
    {
        m_Journal.Add("integrate " + m_Name);
        FinishWithProgress(1.0f);
    }
    bool NeedsMainThreadIntegration() override { return m_Integrate; }
    bool MustCompleteNextFrame() override { return m_MustComplete; }
    bool GetAllowSceneActivation() override { return allowActivation.load(); }

    std::atomic<bool> holdLoading{false};
    std::atomic<bool> allowActivation{true};

private:
    Journal& m_Journal;
    std::string m_Name;
    bool m_Integrate;
    bool m_MustComplete;
};

void CountCleanup(void* counter)
{
    ++*static_cast<int*>(counter);
}

// Polls each millisecond for up to five seconds. The false result on a timeout lets the caller's
// assertion fail where a plain loop would hang.
template<class Predicate>
bool WaitUntil(Predicate predicate)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!predicate())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        Thread::Sleep(0.001);
    }
    return true;
}
} // namespace

TEST(PreloadManager, BudgetFollowsThreadPriority)
{
    EXPECT_FLOAT_EQ(PreloadManager::BudgetSeconds(kLowPriority), 0.002f);
    EXPECT_FLOAT_EQ(PreloadManager::BudgetSeconds(kBelowNormalPriority), 0.004f);
    EXPECT_FLOAT_EQ(PreloadManager::BudgetSeconds(kNormalPriority), 0.010f);
    EXPECT_FLOAT_EQ(PreloadManager::BudgetSeconds(kHighPriority), 0.050f);
    // The bare value 3 gets the 4 ms of below normal, not the 10 ms of normal.
    EXPECT_FLOAT_EQ(PreloadManager::BudgetSeconds(3), 0.004f);
}

TEST(PreloadManager, PicksBySignedPriorityThenQueueOrder)
{
    Journal journal;
    PreloadManager manager;
    const std::pair<const char*, int> queued[] = {{"a0", 0}, {"b5", 5}, {"c-1", -1}, {"d0", 0}, {"e5", 5}};
    std::vector<RecordingOperation*> operations;
    // All five are queued before the thread exists, so the first pick already sees the whole
    // queue. With a running thread a0 could be taken before b5 arrives.
    for (auto [name, priority] : queued)
    {
        operations.push_back(new RecordingOperation(journal, name));
        operations.back()->SetPriority(priority);
        manager.QueueOperation(operations.back());
    }
    EXPECT_FALSE(manager.IsRunning()); // queueing never starts the thread
    manager.CompleteAllOperations();
    // Higher values go first and equal ones keep queue order: 5, 5, 0, 0, -1. An unsigned
    // comparison would move -1 to the front.
    EXPECT_EQ(journal.Get(), (std::vector<std::string>{"perform b5", "perform e5", "perform a0", "perform d0", "perform c-1"}));
    for (RecordingOperation* operation : operations)
    {
        EXPECT_TRUE(operation->IsDone());
        EXPECT_EQ(operation->GetReferenceCount(), 1); // the manager's reference went with delivery
        operation->Release();
    }
}

TEST(PreloadManager, AnOperationThatMustCompleteIsDoneWhenTheNextFrameReturns)
{
    Journal journal;
    PreloadManager manager;
    // Needs integration and must complete, so the single UpdateFrame has to wait for the loading
    // thread and then integrate within the same call.
    auto* operation = new RecordingOperation(journal, "level", true, true);
    manager.QueueOperation(operation);
    manager.UpdateFrame();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->GetProgress(), 1.0f);
    EXPECT_EQ(journal.Get(), (std::vector<std::string>{"perform level", "integrate level"}));
    operation->Release();
}

TEST(PreloadManager, WithheldActivationWaitsUntilGrantedOrStopForcesIt)
{
    // Both ways out end in integration. Stop cancels operations that are still queued, but one
    // that has been performed is delivered even without activation.
    for (bool grant : {true, false})
    {
        Journal journal;
        PreloadManager manager;
        auto* operation = new RecordingOperation(journal, "level", true);
        operation->allowActivation = false;
        manager.QueueOperation(operation);
        // The first step starts the thread. The wait that follows makes sure the operation has
        // left the queue before the steps that must not integrate it.
        manager.UpdateStep(false);
        ASSERT_TRUE(WaitUntil([&] { return journal.Get().size() == 1; }));
        for (int step = 0; step < 5; ++step)
            manager.UpdateStep(false);
        EXPECT_FALSE(operation->IsDone());
        EXPECT_EQ(operation->GetProgress(), 0.9f);
        EXPECT_TRUE(manager.HasPendingWork());
        if (grant)
        {
            operation->allowActivation = true;
            manager.CompleteAllOperations();
        }
        else
            manager.Stop();
        EXPECT_TRUE(operation->IsDone());
        EXPECT_EQ(journal.Get().back(), "integrate level");
        EXPECT_EQ(operation->GetReferenceCount(), 1);
        operation->Release();
    }
}

TEST(PreloadManager, StopCancelsQueuedOperationsWithoutPerformingThem)
{
    Journal journal;
    PreloadManager manager;
    int cleanups = 0;
    auto* operation = new RecordingOperation(journal, "never");
    operation->Retain(); // observe it past the manager's release
    // Cancelling must skip the completion callback but still run the cleanup once, or the
    // callback's data would leak.
    operation->SetCoroutineCallback([](Object*, void*) { FAIL() << "a cancelled operation completed"; }, nullptr,
                                    &cleanups, CountCleanup);
    manager.QueueOperation(operation);
    // No step ran before this, so the operation is still in the queue.
    manager.Stop();
    EXPECT_TRUE(journal.Get().empty());
    EXPECT_EQ(cleanups, 1);
    EXPECT_FALSE(operation->IsDone());
    // One reference from new and one from Retain; the manager has dropped its own.
    EXPECT_EQ(operation->GetReferenceCount(), 2);
    EXPECT_FALSE(manager.HasPendingWork());
    operation->Release();
    operation->Release();
}

TEST(PreloadManager, TheSleepingThreadWakesForANewOperationAndTheManagerRestartsAfterStop)
{
    Journal journal;
    PreloadManager manager;
    auto* first = new RecordingOperation(journal, "first");
    manager.QueueOperation(first);
    manager.CompleteAllOperations();
    ASSERT_TRUE(manager.IsRunning());

    auto* second = new RecordingOperation(journal, "second");
    manager.QueueOperation(second); // no step: the running thread wakes on its own
    // No integration is needed, so the loading thread finishes this one without help from the main
    // thread.
    EXPECT_TRUE(WaitUntil([&] { return second->IsDone(); }));

    manager.Stop();
    EXPECT_FALSE(manager.IsRunning());
    auto* third = new RecordingOperation(journal, "third");
    manager.QueueOperation(third);
    // Also starts the thread again, as queueing alone does not.
    manager.CompleteAllOperations();
    EXPECT_TRUE(third->IsDone());
    EXPECT_EQ(journal.Get(), (std::vector<std::string>{"perform first", "perform second", "perform third"}));
    for (auto* operation : {first, second, third})
        operation->Release();
}

TEST(PreloadManager, PendingWhilePerformingAndLockLoadingHoldsTheThreadOff)
{
    Journal journal;
    PreloadManager manager;
    auto* busy = new RecordingOperation(journal, "busy");
    busy->holdLoading = true;
    manager.QueueOperation(busy);
    manager.UpdateStep(false);
    ASSERT_TRUE(WaitUntil([&] { return journal.Get().size() == 1; }));
    EXPECT_TRUE(manager.HasPendingWork()); // queue empty, thread inside the operation
    busy->holdLoading = false;
    manager.CompleteAllOperations();

    manager.LockLoading();
    EXPECT_FALSE(manager.HasPendingWork()); // recursive: the holder's try-lock succeeds
    auto* held = new RecordingOperation(journal, "held");
    manager.QueueOperation(held);
    // Gives the awake thread 50 ms in which it would perform the operation if the lock did not
    // hold it off. The one journal line is still that of "busy".
    Thread::Sleep(0.05);
    EXPECT_EQ(journal.Get().size(), 1u); // picked maybe, but not performed
    manager.UnlockLoading();
    manager.CompleteAllOperations();
    EXPECT_TRUE(held->IsDone());
    busy->Release();
    held->Release();
}

// Frame steps on the loading thread's only processor give it that processor
// from the start, while the new thread has not picked its operation yet as
// well as while it reads. A loop that kept it took its whole time slice,
// tens of thousands of steps, before the thread first ran.
TEST(PreloadManager, FrameStepsSharingTheThreadsProcessorLetItRunAtOnce)
{
    // Kept to restore the affinity at the end, since later tests run on this same thread.
    cpu_set_t previous;
    ASSERT_EQ(pthread_getaffinity_np(pthread_self(), sizeof(previous), &previous), 0);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    // Has to happen before the manager starts its thread, because on Linux a new thread takes over
    // the affinity of the one that creates it.
    ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof(one), &one), 0);
    {
        // The inner scope destroys the manager before the affinity is restored.
        Journal journal;
        PreloadManager manager; // its thread inherits the single processor
        auto* operation = new RecordingOperation(journal, "level", true);
        manager.QueueOperation(operation);
        int steps = 0;
        // The high cap only keeps the loop finite. The real limit is the 1000 steps checked below,
        // far under what a loop that never yields would need.
        while (!operation->IsDone() && steps < 100000)
        {
            manager.UpdateFrame();
            ++steps;
        }
        EXPECT_TRUE(operation->IsDone());
        EXPECT_LT(steps, 1000);
        EXPECT_EQ(journal.Get(), (std::vector<std::string>{"perform level", "integrate level"}));
        operation->Release();
    }
    pthread_setaffinity_np(pthread_self(), sizeof(previous), &previous);
}

TEST(PreloadManager, TheProcessWideManagerIsMadeOnFirstUse)
{
    PreloadManager& manager = GetPreloadManager();
    EXPECT_EQ(&manager, &GetPreloadManager());
    EXPECT_STREQ(manager.GetName(), "RuvovPreload");
    // Nothing was queued here, so this also covers a stop without any work.
    StopPreloadManager();
    DestroyPreloadManager();
}
