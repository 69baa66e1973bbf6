#pragma once
// Recursive mutex over POSIX: the holder may lock again (one unlock per lock).
// It knows its holder, so code can assert "the caller holds the mutex".
#include <atomic>
#include <pthread.h>

class Mutex
{
public:
    Mutex();
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void Lock();
    void Unlock();
    bool TryLock();
    // True when another thread holds it; the holder itself gets false.
    bool IsLocked();
    // True when the calling thread holds it (for RUVOV_ASSERT).
    bool IsHeldByCurrentThread() const;

    // Lockable, so std::lock_guard, std::unique_lock and std::scoped_lock work.
    void lock() { Lock(); }
    void unlock() { Unlock(); }
    bool try_lock() { return TryLock(); }

private:
    void TakeOwnership();

    pthread_mutex_t m_Mutex;
    std::atomic<pthread_t> m_Owner{};
    int m_Depth = 0; // touched by the holder only
};

// Scoped lock of a Mutex: released on every way out of the scope, exceptions
// from script code included.
class MutexLock
{
public:
    explicit MutexLock(Mutex& mutex) : m_Mutex(mutex) { m_Mutex.Lock(); }
    ~MutexLock() { m_Mutex.Unlock(); }
    MutexLock(const MutexLock&) = delete;
    MutexLock& operator=(const MutexLock&) = delete;

private:
    Mutex& m_Mutex;
};
