#pragma once
// A lock for short critical sections: an atomic count and a semaphore that
// only contended locks touch. Not recursive: never lock it twice on a thread.
#include "Runtime/Base/Semaphore.h"

#include <atomic>

class LightweightMutex
{
public:
    LightweightMutex() = default;
    LightweightMutex(const LightweightMutex&) = delete;
    LightweightMutex& operator=(const LightweightMutex&) = delete;

    void Lock();
    void Unlock();

    // BasicLockable, so std::lock_guard works.
    void lock() { Lock(); }
    void unlock() { Unlock(); }

    // 0 free; n > 0 one holder and n - 1 threads waiting or about to wait.
    int GetLockCount() const { return m_Count.load(); }

private:
    std::atomic<int> m_Count{0};
    Semaphore m_Semaphore;
};
