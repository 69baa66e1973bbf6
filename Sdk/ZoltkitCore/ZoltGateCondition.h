#pragma once
// One start-up gate: a flag under a lock with a condition. A waiter checks
// the flag under the lock and waits until a signal sets it (or the runner
// shuts down); the runner counts the waiter idle meanwhile.
#include <condition_variable>
#include <mutex>

class ZoltTaskRunner;

class ZoltGateCondition
{
public:
    explicit ZoltGateCondition(ZoltTaskRunner& runner);
    ~ZoltGateCondition();
    ZoltGateCondition(const ZoltGateCondition&) = delete;
    ZoltGateCondition& operator=(const ZoltGateCondition&) = delete;

    // Sets the flag under the lock and wakes the waiters.
    void Signal();
    // Waits unless the flag is set; false when the runner shut down instead.
    bool Wait();
    bool IsSet() const;

private:
    friend class ZoltTaskRunner;
    void Abort();

    ZoltTaskRunner& m_Runner;
    mutable std::mutex m_Mutex;
    std::condition_variable m_Condition;
    int m_Waiters = 0;
    bool m_Set = false;
    bool m_Aborted = false;
};
