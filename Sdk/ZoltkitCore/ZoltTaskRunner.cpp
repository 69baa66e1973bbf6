#include "Sdk/ZoltkitCore/ZoltTaskRunner.h"

#include "Sdk/ZoltkitCore/ZoltGateCondition.h"

#include <algorithm>

namespace
{
thread_local ZoltTaskRunner* t_CurrentRunner = nullptr;
} // namespace

ZoltTaskRunner::~ZoltTaskRunner() { Shutdown(); }

ZoltTaskRunner* ZoltTaskRunner::Current() { return t_CurrentRunner; }

void ZoltTaskRunner::RunAsTask(const Task& task)
{
    t_CurrentRunner = this;
    task();
    t_CurrentRunner = nullptr;
}

void ZoltTaskRunner::StartThread(Task task)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_ShuttingDown)
        m_PendingThreads.push_back(std::move(task));
}

void ZoltTaskRunner::EnqueueSerial(Task task)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_ShuttingDown)
        m_PendingSerial.push_back(std::move(task));
}

void ZoltTaskRunner::PostToMain(Task block)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (!m_ShuttingDown)
        m_MainBlocks.push_back(std::move(block));
}

void ZoltTaskRunner::AddBusy(int delta)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Busy += delta;
    if (m_Busy == 0)
        NotifyIdle();
}

void ZoltTaskRunner::NotifyIdle()
{
    m_Idle.notify_all();
    if (m_Awaiting)
        m_TransferEnded.notify_all();  // Settle sleeps there while it awaits transfers
}

void ZoltTaskRunner::AddGate(ZoltGateCondition* gate)
{
    std::lock_guard<std::mutex> lock(m_GatesMutex);
    m_Gates.push_back(gate);
    if (IsShuttingDown())
        gate->Abort();
}

void ZoltTaskRunner::RemoveGate(ZoltGateCondition* gate)
{
    std::lock_guard<std::mutex> lock(m_GatesMutex);
    std::erase(m_Gates, gate);
}

void ZoltTaskRunner::SerialWorker()
{
    t_CurrentRunner = this;
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;)
    {
        m_SerialReady.wait(lock, [this] { return !m_SerialQueue.empty() || m_ShuttingDown; });
        if (m_SerialQueue.empty())
            return;
        Task task = std::move(m_SerialQueue.front());
        m_SerialQueue.erase(m_SerialQueue.begin());
        lock.unlock();
        task();
        // What the task captured goes before the lock is taken again: its
        // destructors may take locks that are held while posting here.
        task = nullptr;
        lock.lock();
        if (--m_Busy == 0)
            NotifyIdle();
    }
}

ZoltTaskRunner::Transfer& ZoltTaskRunner::BeginTransfer()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    Transfer& transfer = m_Transfers.emplace_back();
    if (--m_Busy == 0 && !AwaitNext(transfer))
        NotifyIdle();
    return transfer;
}

void ZoltTaskRunner::EndTransfer(Transfer& transfer)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    transfer.ended = true;
    if (&transfer == m_Awaited && !m_ShuttingDown && std::chrono::steady_clock::now() < m_AwaitedUntil)
    {
        transfer.resumed = true;
        ++m_Busy;
        m_Awaited = nullptr;
        m_AwaitedResumed = true;
    }
    else
        m_TransferEnded.notify_all();
    m_TransferResumed.wait(lock, [&] { return transfer.resumed || m_ShuttingDown; });
    if (!transfer.resumed)
        ++m_Busy;  // shutting down: it runs to its end unasked
    m_Transfers.remove_if([&](const Transfer& listed) { return &listed == &transfer; });
}

bool ZoltTaskRunner::NextTransferEnded() const
{
    // Transfers go on in the order they began: a later one that ended waits for this one.
    auto next = std::find_if(m_Transfers.begin(), m_Transfers.end(),
                             [](const Transfer& transfer) { return !transfer.resumed; });
    return next != m_Transfers.end() && next->ended;
}

void ZoltTaskRunner::Await(Transfer& transfer)
{
    transfer.graced = true;
    m_Awaited = &transfer;
    m_AwaitedUntil = std::min(m_AwaitDeadline, std::chrono::steady_clock::now() + kTransferGrace);
    m_AwaitedResumed = false;
}

bool ZoltTaskRunner::AwaitNext(Transfer& transfer)
{
    // What Settle would do on waking: await the earliest transfer not resumed.
    if (!m_Awaiting || !m_AwaitedResumed || m_ShuttingDown)
        return false;
    auto earliest = std::find_if(m_Transfers.begin(), m_Transfers.end(),
                                 [](const Transfer& listed) { return !listed.resumed; });
    if (&*earliest != &transfer)
        return false;
    Await(transfer);
    return true;
}

bool ZoltTaskRunner::ResumeTransfer(std::unique_lock<std::mutex>& lock, std::chrono::steady_clock::time_point deadline)
{
    auto earliest = std::find_if(m_Transfers.begin(), m_Transfers.end(),
                                 [](const Transfer& transfer) { return !transfer.resumed; });
    if (earliest == m_Transfers.end())
        return false;
    Transfer* awaited = &*earliest;
    if (!awaited->graced)
    {
        m_Awaiting = true;
        m_AwaitDeadline = deadline;
        Await(*awaited);
        // A transfer that went on by itself leaves Settle nothing to do before
        // its task is idle again, or begins the next transfer to await.
        const auto settled = [this] {
            return m_ShuttingDown || (m_AwaitedResumed ? m_Busy == 0 : m_Awaited->ended);
        };
        for (;;)
        {
            const auto until = m_AwaitedUntil;
            if (m_TransferEnded.wait_until(lock, until, settled) || m_AwaitedResumed || m_AwaitedUntil <= until)
                break;
        }
        awaited = m_Awaited;
        const bool wentOn = m_AwaitedResumed;
        m_Awaiting = false;
        m_Awaited = nullptr;
        m_AwaitedResumed = false;
        if (wentOn)
            return true;  // it ended in time and went on by itself
    }
    if (!awaited->ended || m_ShuttingDown)
        return false;
    awaited->resumed = true;
    ++m_Busy;
    m_TransferResumed.notify_all();
    return true;
}

void ZoltTaskRunner::Settle()
{
    // One piece of work at a time, each until it finishes or waits at a gate
    // or in a transfer: first transfers that ended, in the order they began,
    // then threads in the order handed over, then the serial queue; so the
    // order of their effects never depends on the scheduler.
    std::unique_lock<std::mutex> lock(m_Mutex);
    const auto deadline = std::chrono::steady_clock::now() + kSettleTransferBudget;
    const auto idle = [this] { return m_Busy == 0 || m_ShuttingDown; };
    m_Idle.wait(lock, idle);
    while (!m_ShuttingDown)
    {
        if (ResumeTransfer(lock, deadline))
        {
            m_Idle.wait(lock, idle);
            continue;
        }
        if (m_PendingThreads.empty() && m_PendingSerial.empty())
            break;
        if (!m_PendingThreads.empty())
        {
            Task task = std::move(m_PendingThreads.front());
            m_PendingThreads.erase(m_PendingThreads.begin());
            ++m_Busy;
            m_Threads.emplace_back([this, task = std::move(task)] {
                RunAsTask(task);
                AddBusy(-1);
            });
        }
        else
        {
            ++m_Busy;
            m_SerialQueue.push_back(std::move(m_PendingSerial.front()));
            m_PendingSerial.erase(m_PendingSerial.begin());
            if (!m_SerialThread.joinable())
                m_SerialThread = std::thread([this] { SerialWorker(); });
            m_SerialReady.notify_one();
        }
        m_Idle.wait(lock, idle);
    }
}

size_t ZoltTaskRunner::RunMainBlocks()
{
    std::vector<Task> blocks;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        blocks.swap(m_MainBlocks);
    }
    for (Task& block : blocks)
        block();
    return blocks.size();
}

void ZoltTaskRunner::Drain()
{
    for (;;)
    {
        Settle();
        if (RunMainBlocks() > 0)
            continue;
        // Unlike a frame's Settle, Drain waits for transfers still running.
        // The next transfer may have ended after Settle gave up on it: it is
        // resumed at once, not after another end or the grace.
        std::unique_lock<std::mutex> lock(m_Mutex);
        if (m_Transfers.empty() || m_ShuttingDown)
            return;
        m_TransferEnded.wait_for(lock, kTransferGrace, [this] { return NextTransferEnded() || m_ShuttingDown; });
    }
}

bool ZoltTaskRunner::WaitForTransfersToEnd(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    return m_TransferEnded.wait_for(lock, timeout, [this] {
        return m_ShuttingDown ||
               std::all_of(m_Transfers.begin(), m_Transfers.end(), [](const Transfer& transfer) { return transfer.ended; });
    });
}

bool ZoltTaskRunner::IsShuttingDown() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_ShuttingDown;
}

void ZoltTaskRunner::Shutdown()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_ShuttingDown)
            return;
        m_ShuttingDown = true;
        m_PendingThreads.clear();
        m_PendingSerial.clear();
        m_MainBlocks.clear();
        m_SerialReady.notify_all();
        m_Idle.notify_all();
        m_TransferEnded.notify_all();
        m_TransferResumed.notify_all();
    }
    {
        std::lock_guard<std::mutex> lock(m_GatesMutex);
        for (ZoltGateCondition* gate : m_Gates)
            gate->Abort();
    }
    for (std::thread& thread : m_Threads)
        thread.join();
    m_Threads.clear();
    if (m_SerialThread.joinable())
        m_SerialThread.join();
}

ZoltTransferWait::ZoltTransferWait() : m_Runner(ZoltTaskRunner::Current())
{
    if (m_Runner)
        m_Transfer = &m_Runner->BeginTransfer();
}

ZoltTransferWait::~ZoltTransferWait()
{
    if (m_Runner)
        m_Runner->EndTransfer(*m_Transfer);
}

bool ZoltTransferWait::abandoned() const { return m_Runner && m_Runner->IsShuttingDown(); }
