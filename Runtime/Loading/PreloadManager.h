#pragma once
// Owner of the "RuvovPreload" loading thread and its operation queue. The
// thread performs one operation at a time, highest signed priority first,
// then queue order; the main thread integrates what was read in slices of
// a time budget per frame and runs each operation's main-thread part.
//
// Lock order: queue mutex alone, or processing mutex then queue mutex. The
// main thread only ever try-locks the processing mutex.
#include "Runtime/Base/Mutex.h"
#include "Runtime/Base/Semaphore.h"
#include "Runtime/Base/Thread.h"
#include "Runtime/Scripting/ScriptingTypes.h"

#include <atomic>
#include <memory>
#include <vector>

class PreloadManagerOperation;

class PreloadManager : public Thread
{
public:
    static constexpr unsigned kStackSize = 0x80000;
    static constexpr size_t kTempMemorySize = 0x40000;

    PreloadManager();
    ~PreloadManager(); // stops the thread
    PreloadManager(const PreloadManager&) = delete;
    PreloadManager& operator=(const PreloadManager&) = delete;

    // Takes one reference; wakes a running thread but never starts it.
    void QueueOperation(PreloadManagerOperation* operation);
    void UpdateFrame();
    // Force runs a waiting main-thread part even without activation.
    void UpdateStep(bool force);
    void CompleteAllOperations();
    bool HasPendingWork();
    void LockLoading();
    void UnlockLoading();
    // Ends the thread; queued operations are cancelled, never completed.
    void Stop();

    // The main thread's integration budget per step, by thread priority.
    static float BudgetSeconds(int threadPriority);
    void SetThreadPriority(ThreadPriority priority) { m_ThreadPriority = priority; }

private:
    static void* ThreadEntry(void* self);
    void ThreadMain();
    // Caller holds the queue mutex; the queue is not empty.
    PreloadManagerOperation* PickNextOperation();
    void DeliverCompletedOperations();
    void ResetQueueSemaphore();
    bool HoldsNone() const { return m_Held.load(std::memory_order_acquire) == 0; }

    std::unique_ptr<Semaphore> m_IntegrationSemaphore;
    std::unique_ptr<Semaphore> m_QueueSemaphore;
    Mutex m_QueueMutex;
    Mutex m_ProcessingMutex;
    std::vector<PreloadManagerOperation*> m_Queue;
    std::vector<PreloadManagerOperation*> m_Completed;
    PreloadManagerOperation* m_Processing = nullptr;
    // Operations queued, being read or waiting for delivery: changed under
    // the queue mutex, read without it so that a frame with none takes no lock.
    std::atomic<size_t> m_Held{0};
    std::atomic<PreloadManagerOperation*> m_Integrating{nullptr};
    ScriptingDomainPtr m_RuntimeDomain = nullptr;
    ThreadPriority m_ThreadPriority = kNormalPriority;
    bool m_Stopping = false;
};

PreloadManager& GetPreloadManager();
void DestroyPreloadManager();
void StopPreloadManager();
