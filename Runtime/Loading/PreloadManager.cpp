#include "Runtime/Loading/PreloadManager.h"

#include <thread>

#include "Platform/Application/DeviceInfo.h"
#include "Runtime/Base/Assert.h"
#include "Runtime/Core/Memory/MemoryManager.h"
#include "Runtime/Interfaces/ISubstanceLoading.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"
#include "Runtime/Loading/PreloadManagerOperation.h"
#include "Runtime/PersistentManager/PersistentManager.h"
#include "Runtime/Scripting/ScriptingThreads.h"

#include <algorithm>
#include <atomic>
#include <mutex>

static PreloadManager* s_PreloadManager = nullptr;

PreloadManager& GetPreloadManager()
{
    if (s_PreloadManager == nullptr)
        s_PreloadManager = new PreloadManager();
    return *s_PreloadManager;
}

void DestroyPreloadManager()
{
    delete s_PreloadManager;
    s_PreloadManager = nullptr;
}

void StopPreloadManager()
{
    if (s_PreloadManager != nullptr)
        s_PreloadManager->Stop();
}

PreloadManager::PreloadManager()
    : m_IntegrationSemaphore(std::make_unique<Semaphore>()), m_QueueSemaphore(std::make_unique<Semaphore>())
{
    SetName("RuvovPreload");
}

PreloadManager::~PreloadManager()
{
    Stop();
}

float PreloadManager::BudgetSeconds(int threadPriority)
{
    switch (threadPriority)
    {
        case kLowPriority: return 2 / 1000.0f;
        case kBelowNormalPriority: return 4 / 1000.0f;
        case kNormalPriority: return 10 / 1000.0f;
        case kHighPriority: return 50 / 1000.0f;
        default: return 4 / 1000.0f;
    }
}

void PreloadManager::QueueOperation(PreloadManagerOperation* operation)
{
    MutexLock lock(m_QueueMutex);
    operation->Retain();
    m_Queue.push_back(operation);
    m_Held.fetch_add(1, std::memory_order_relaxed);
    m_QueueSemaphore->Signal();
}

void* PreloadManager::ThreadEntry(void* self)
{
    static_cast<PreloadManager*>(self)->ThreadMain();
    return nullptr;
}

void PreloadManager::ResetQueueSemaphore()
{
    m_QueueSemaphore.reset();
    m_QueueSemaphore = std::make_unique<Semaphore>();
}

PreloadManagerOperation* PreloadManager::PickNextOperation()
{
    RUVOV_ASSERT(m_QueueMutex.IsHeldByCurrentThread());
    RUVOV_ASSERT(!m_Queue.empty());
    // The first of the highest priority: ties keep queue order.
    auto best = m_Queue.begin();
    for (auto it = m_Queue.begin() + 1; it != m_Queue.end(); ++it)
        if ((*it)->GetPriority() > (*best)->GetPriority())
            best = it;
    PreloadManagerOperation* operation = *best;
    m_Queue.erase(best);
    return operation;
}

void PreloadManager::ThreadMain()
{
    if (GlobalNewUsesMemoryManager())
        GetMemoryManager().SetTempAllocatorSize(kTempMemorySize);
    // Attached to the script runtime only while reading: a collection on the
    // main thread (the level integration's unload of unused assets among
    // them) waits until no other thread is attached.
    ScriptingDomainPtr domain = m_RuntimeDomain;
    m_RuntimeDomain = nullptr;

    while (!IsQuitSignaled())
    {
        std::unique_lock queueLock(m_QueueMutex);
        if (m_Queue.empty())
        {
            // Re-created under the mutex: stale posts are dropped, none for a
            // queued operation is lost.
            ResetQueueSemaphore();
            Semaphore* semaphore = m_QueueSemaphore.get();
            queueLock.unlock();
            semaphore->WaitForSignal();
            continue;
        }
        PreloadManagerOperation* operation = PickNextOperation();
        m_Processing = operation;
        queueLock.unlock();

        std::unique_lock processingLock(m_ProcessingMutex);
        ScriptingThreadPtr scriptThread = domain != nullptr ? ScriptingThreadAttach(domain) : nullptr;
        operation->PerformOnLoadingThread();
        if (scriptThread != nullptr)
            ScriptingThreadDetach(scriptThread);
        if (operation->NeedsMainThreadIntegration())
        {
            m_Integrating.store(operation, std::memory_order_seq_cst);
            processingLock.unlock();
            m_IntegrationSemaphore->WaitForSignal();
            processingLock.lock();
        }
        queueLock.lock();
        m_Completed.push_back(operation);
        m_Processing = nullptr;
        queueLock.unlock();
    }

}

void PreloadManager::UpdateStep(bool force)
{
    const int generation = RuvovGetDeviceGeneration();
    if (generation == 3 || generation == 8)
        Thread::Sleep(0.001);

    bool hasQueued = false;
    if (!HoldsNone())
    {
        MutexLock lock(m_QueueMutex);
        hasQueued = !m_Queue.empty();
    }
    if (!IsRunning() && hasQueued && !m_Stopping)
    {
        m_RuntimeDomain = GetScriptingDomain();
        Run(ThreadEntry, this, kStackSize);
        SetPriority(m_ThreadPriority);
    }

    // Procedural materials a loading batch waits on need the system's update
    // while this thread steps the queue. An idle system has no batch open, and
    // is asked without taking its locks.
    if (ISubstanceLoading* substance = GetISubstanceLoading();
        substance != nullptr && !substance->IsIdle() && !substance->IsLoadBatchDone())
        substance->Update(m_Stopping);
    if (PersistentManager* persistent = GetPersistentManager())
        persistent->IntegrateQueuedObjects(BudgetSeconds(m_ThreadPriority));

    PreloadManagerOperation* integrating = m_Integrating.load(std::memory_order_seq_cst);
    if (integrating != nullptr && (force || integrating->GetAllowSceneActivation()))
    {
        m_Integrating.store(nullptr, std::memory_order_seq_cst);
        integrating->IntegrateOnMainThread();
        m_IntegrationSemaphore->Signal(); // the post orders the main-thread part before the thread resumes
    }
    DeliverCompletedOperations();
}

void PreloadManager::DeliverCompletedOperations()
{
    if (HoldsNone())
        return;
    std::vector<PreloadManagerOperation*> completed;
    {
        MutexLock lock(m_QueueMutex);
        completed.swap(m_Completed);
        m_Held.fetch_sub(completed.size(), std::memory_order_relaxed);
    }
    for (PreloadManagerOperation* operation : completed)
    {
        operation->InvokeCoroutine();
        operation->Release();
    }
}

void PreloadManager::UpdateFrame()
{
    bool mustComplete = false;
    bool threadHasWork = false;
    if (!HoldsNone())
    {
        MutexLock lock(m_QueueMutex);
        threadHasWork = m_Processing != nullptr || !m_Queue.empty();
        mustComplete = m_Processing != nullptr && m_Processing->MustCompleteNextFrame();
        for (PreloadManagerOperation* operation : m_Queue)
            mustComplete = mustComplete || operation->MustCompleteNextFrame();
    }
    if (mustComplete)
    {
        CompleteAllOperations();
        return;
    }
    UpdateStep(false);
    // While the loading thread reads (or is about to pick up what is queued,
    // the first time just started) and hands nothing over, the rest of this
    // frame's time slice is better spent there: a frame that comes round at
    // once (or shares the thread's processor) would take it away.
    if (threadHasWork && m_Integrating.load(std::memory_order_relaxed) == nullptr)
        std::this_thread::yield();
}

bool PreloadManager::HasPendingWork()
{
    if (!m_ProcessingMutex.TryLock())
        return true;
    m_ProcessingMutex.Unlock();
    MutexLock lock(m_QueueMutex);
    return m_Processing != nullptr || !m_Queue.empty();
}

void PreloadManager::CompleteAllOperations()
{
    while (HasPendingWork())
    {
        UpdateStep(false);
        PersistentManager* persistent = GetPersistentManager();
        if (persistent == nullptr || !persistent->HasQueuedObjects())
            Thread::Sleep(0.02);
    }
    DeliverCompletedOperations();
}

void PreloadManager::LockLoading()
{
    while (!m_ProcessingMutex.TryLock())
    {
        UpdateStep(false);
        Thread::Sleep(0.004);
    }
}

void PreloadManager::UnlockLoading()
{
    m_ProcessingMutex.Unlock();
}

void PreloadManager::Stop()
{
    // A step inside the loop below must not start the thread again.
    m_Stopping = true;
    SignalQuit();
    while (IsRunning())
    {
        UpdateStep(true);
        {
            // Under the queue mutex: the thread may be re-creating it.
            MutexLock lock(m_QueueMutex);
            m_QueueSemaphore->Signal();
        }
        Thread::Sleep(0.01);
    }
    WaitForExit(true);
    DeliverCompletedOperations();
    {
        MutexLock lock(m_QueueMutex);
        for (PreloadManagerOperation* operation : m_Queue)
        {
            operation->CleanCoroutine();
            operation->Release();
        }
        m_Held.fetch_sub(m_Queue.size() + m_Completed.size(), std::memory_order_relaxed);
        m_Queue.clear();
        m_Completed.clear();
        RUVOV_ASSERT(m_Processing == nullptr && HoldsNone());
    }
    m_RuntimeDomain = nullptr;
    m_Stopping = false;
}
