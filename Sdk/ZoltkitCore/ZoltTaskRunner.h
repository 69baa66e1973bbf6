#pragma once
// The SDK's one runner of background work: tasks that each get a thread of
// their own (the start-up gates), one serial queue (analytics), and blocks
// handed back to the main thread. Work handed over during a run-loop turn is
// started at the turn's end by Settle, which the main thread runs and which
// returns once every task has finished or waits at a gate; so in the
// headless player the same turns give the same order of work and log lines.
// Handing work over is thread-safe; Settle, RunMainBlocks and Shutdown are
// main-thread calls.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class ZoltGateCondition;

class ZoltTaskRunner
{
public:
    using Task = std::function<void()>;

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
    // Settle and RunMainBlocks until neither has anything left.
    void Drain();

    // Opens every gate (its waiter then stops) and joins every thread.
    // Later work is refused.
    void Shutdown();
    bool IsShuttingDown() const;

private:
    friend class ZoltGateCondition;
    // Gate accounting: a waiter stops counting as busy while it waits; the
    // signaller counts it busy again before waking it, so Settle never sees
    // a woken waiter as idle.
    void AddBusy(int delta);
    void AddGate(ZoltGateCondition* gate);
    void RemoveGate(ZoltGateCondition* gate);
    void SerialWorker();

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
    int m_Busy = 0;
    bool m_ShuttingDown = false;
};
