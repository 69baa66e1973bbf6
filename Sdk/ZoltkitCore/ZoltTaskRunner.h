#pragma once
// The SDK's one runner of background work: tasks that each get a thread of
// their own (the start-up gates), one serial queue (analytics), and blocks
// handed back to the main thread. Work handed over during a run-loop turn is
// started at the turn's end by Settle, which the main thread runs and which
// returns once every task has finished or waits at a gate; so in the
// headless player the same turns give the same order of work and log lines.
// Handing work over is thread-safe; Settle, RunMainBlocks and Shutdown are
// main-thread calls.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

class ZoltGateCondition;
class ZoltTransferWait;

class ZoltTaskRunner
{
public:
    using Task = std::function<void()>;
    // How long Settle waits for a transfer to end, once per transfer, and
    // for all transfers within one call.
    static constexpr std::chrono::milliseconds kTransferGrace{25};
    static constexpr std::chrono::milliseconds kSettleTransferBudget{40};

    ZoltTaskRunner() = default;
    ~ZoltTaskRunner(); // Shutdown
    ZoltTaskRunner(const ZoltTaskRunner&) = delete;
    ZoltTaskRunner& operator=(const ZoltTaskRunner&) = delete;

    // A task on a thread of its own.
    void StartThread(Task task);
    // A task on the serial queue, after every task queued before it.
    void EnqueueSerial(Task task);
    // A block for the main thread, run by RunMainBlocks in posting order.
    void PostToMain(Task block);

    // Starts the work handed over, one piece at a time, each once the one
    // before has finished or waits at a gate (again for work that work
    // handed over), and returns when all is so.
    void Settle();
    // Runs the blocks posted so far; blocks they post wait for the next call.
    // Answers how many ran.
    size_t RunMainBlocks();
    // Settle and RunMainBlocks until neither has anything left and no
    // transfer runs (for tests and benchmarks: it waits for the network).
    void Drain();
    // Blocks until no task's transfer is still running (each has ended, and
    // the next Settle lets it go on at once), or `timeout` has passed;
    // answers whether none runs. A main-thread call between Settles (a
    // transfer that goes on by itself does so only while Settle sleeps), for
    // tests that keep in step with local servers.
    bool WaitForTransfersToEnd(std::chrono::milliseconds timeout);

    // Opens every gate (its waiter then stops) and joins every thread.
    // Later work is refused.
    void Shutdown();
    bool IsShuttingDown() const;

    // The runner whose task the calling thread runs; null on other threads.
    static ZoltTaskRunner* Current();

private:
    friend class ZoltGateCondition;
    friend class ZoltTransferWait;
    struct Transfer
    {
        bool ended = false;    // the transfer is over; the task waits to go on
        bool graced = false;   // Settle waited its grace for it
        bool resumed = false;  // Settle let it go on
    };
    // Gate accounting: a waiter stops counting as busy while it waits; the
    // signaller counts it busy again before waking it, so Settle never sees
    // a woken waiter as idle.
    void AddBusy(int delta);
    // Wakes what waits for the runner to be idle (m_Mutex held, m_Busy 0).
    void NotifyIdle();
    void AddGate(ZoltGateCondition* gate);
    void RemoveGate(ZoltGateCondition* gate);
    void SerialWorker();
    // Runs a task on the calling thread as this runner's.
    void RunAsTask(const Task& task);
    // Transfer accounting: the task counts as waiting from its begin to its
    // end; then it waits until Settle resumes it.
    Transfer& BeginTransfer();
    void EndTransfer(Transfer& transfer);
    // Resumes the earliest transfer that has not gone on, once it ended,
    // waiting its grace for that (not past `deadline`); false when none was
    // resumed.
    bool ResumeTransfer(std::unique_lock<std::mutex>& lock, std::chrono::steady_clock::time_point deadline);
    // Whether the earliest transfer not resumed has ended (m_Mutex held).
    bool NextTransferEnded() const;
    // Settle's wait for a transfer, from now for its grace (m_Mutex held).
    void Await(Transfer& transfer);
    // A transfer begun while Settle sleeps after one that went on by itself:
    // awaited at once when it is the earliest not resumed, as Settle would on
    // waking, and Settle is not woken; false when Settle must see to it.
    bool AwaitNext(Transfer& transfer);

    mutable std::mutex m_Mutex;
    std::condition_variable m_Idle;
    std::condition_variable m_SerialReady;
    std::vector<Task> m_PendingThreads;
    std::vector<Task> m_PendingSerial;
    std::vector<Task> m_SerialQueue;
    std::vector<Task> m_MainBlocks;
    std::vector<std::thread> m_Threads;
    std::thread m_SerialThread;
    std::mutex m_GatesMutex; // taken before a gate's lock, which is taken before m_Mutex
    std::vector<ZoltGateCondition*> m_Gates;
    std::list<Transfer> m_Transfers;  // in the order they began
    // The transfer Settle waits for and until when: one that ends in time
    // resumes itself, as Settle would on waking, without waiting for it, and
    // says so here (it may be gone from the list before Settle wakes).
    bool m_Awaiting = false;  // Settle sleeps in ResumeTransfer
    std::chrono::steady_clock::time_point m_AwaitDeadline;
    Transfer* m_Awaited = nullptr;  // null once it went on by itself
    std::chrono::steady_clock::time_point m_AwaitedUntil;
    bool m_AwaitedResumed = false;
    std::condition_variable m_TransferEnded;
    std::condition_variable m_TransferResumed;
    int m_Busy = 0;
    bool m_ShuttingDown = false;
};

// While alive, a task of the runner that runs on this thread counts as
// waiting (a synchronous network transfer); on other threads it does
// nothing. `abandoned()` tells the transfer the runner is shutting down.
class ZoltTransferWait
{
public:
    ZoltTransferWait();
    ~ZoltTransferWait();
    ZoltTransferWait(const ZoltTransferWait&) = delete;
    ZoltTransferWait& operator=(const ZoltTransferWait&) = delete;
    bool abandoned() const;

private:
    ZoltTaskRunner* m_Runner;
    ZoltTaskRunner::Transfer* m_Transfer = nullptr;
};
