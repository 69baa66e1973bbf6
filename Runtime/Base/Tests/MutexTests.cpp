/*
 * Checks the locking primitives from both sides, the holding thread and a second one. Short-lived
 * threads are joined before their results are read, so plain bools are enough to carry an answer
 * back. Where a thread has to stay blocked or keep a lock for a while, semaphores, atomics or the
 * lock count tell the test how far it has got. The assertion macro and the text of a semaphore
 * failure are checked here too.
 */
#include "Runtime/Base/Assert.h"
#include "Runtime/Base/LightweightMutex.h"
#include "Runtime/Base/Mutex.h"
#include "Runtime/Base/Semaphore.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Base/Tests/LockContention.h"
#include "Runtime/Base/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace
{
TEST(Mutex, IsRecursiveForItsHolder)
{
    Mutex mutex;
    mutex.Lock();
    EXPECT_TRUE(mutex.TryLock());
    EXPECT_FALSE(mutex.IsLocked()); // the holder itself gets false
    // Both flags start at the opposite of the expected answer, so the thread must really write
    // them for the test to pass.
    bool lockedElsewhere = false;
    bool triedElsewhere = true;
    std::thread([&] {
        lockedElsewhere = mutex.IsLocked();
        triedElsewhere = mutex.TryLock();
    }).join();
    EXPECT_TRUE(lockedElsewhere);
    EXPECT_FALSE(triedElsewhere);
    // Lock and the successful TryLock each count, so two unlocks are needed before another thread
    // sees the mutex free.
    mutex.Unlock();
    mutex.Unlock();
    std::thread([&] { lockedElsewhere = mutex.IsLocked(); }).join();
    EXPECT_FALSE(lockedElsewhere);
}

TEST(Mutex, KnowsWhetherTheCallingThreadHoldsIt)
{
    Mutex mutex;
    EXPECT_FALSE(mutex.IsHeldByCurrentThread());
    mutex.Lock();
    ASSERT_TRUE(mutex.TryLock());
    bool heldElsewhere = true;
    std::thread([&] { heldElsewhere = mutex.IsHeldByCurrentThread(); }).join();
    EXPECT_FALSE(heldElsewhere);
    mutex.Unlock();
    EXPECT_TRUE(mutex.IsHeldByCurrentThread()); // one lock is left
    mutex.Unlock();
    EXPECT_FALSE(mutex.IsHeldByCurrentThread());

    // A new holder on another thread is its own holder, not ours.
    Semaphore locked, release;
    // The first semaphore says the lock is taken and the flag written; the second keeps the lock
    // held while this thread looks at it.
    std::thread holder([&] {
        MutexLock lock(mutex);
        heldElsewhere = mutex.IsHeldByCurrentThread();
        locked.Signal();
        release.WaitForSignal();
    });
    locked.WaitForSignal();
    EXPECT_TRUE(heldElsewhere);
    EXPECT_FALSE(mutex.IsHeldByCurrentThread());
    release.Signal();
    holder.join();
}

TEST(MutexLock, LetsGoWhenAnExceptionLeavesTheScope)
{
    Mutex mutex;
    EXPECT_THROW(
        {
            MutexLock lock(mutex);
            ASSERT_TRUE(mutex.IsHeldByCurrentThread());
            throw std::runtime_error("script exception");
        },
        std::runtime_error);
    EXPECT_FALSE(mutex.IsHeldByCurrentThread());
    bool lockedElsewhere = true;
    // Asked from another thread because IsLocked answers false to the holder itself, so a lock
    // left behind here would go unnoticed.
    std::thread([&] { lockedElsewhere = mutex.IsLocked(); }).join();
    EXPECT_FALSE(lockedElsewhere);
}

TEST(Assert, ChecksOnlyWhereAssertsAreOn)
{
    // The counter shows whether the macro evaluated its expression: once with asserts on, not at
    // all with them off. Conditions given to it therefore must not have side effects the program
    // needs.
    int evaluated = 0;
    RUVOV_ASSERT(++evaluated == 1);
    EXPECT_EQ(evaluated, kAssertsEnabled ? 1 : 0);
    if (kAssertsEnabled)
    {
        EXPECT_DEATH(RUVOV_ASSERT(evaluated == 2), "Assertion failed: evaluated == 2");
    }
}

TEST(Semaphore, CountsSignals)
{
    // Two signals sent before anyone waits are kept and satisfy two waits, which leaves the count
    // at zero for the thread below.
    Semaphore semaphore;
    semaphore.Signal();
    semaphore.Signal();
    semaphore.WaitForSignal();
    semaphore.WaitForSignal();
    std::atomic<bool> woke{false};
    std::thread waiter([&] {
        semaphore.WaitForSignal();
        woke = true;
    });
    // Gives the waiter time to block. If it starts late the check still passes, so a slow machine
    // cannot make this fail.
    Thread::Sleep(0.01);
    EXPECT_FALSE(woke.load());
    semaphore.Signal();
    waiter.join();
    EXPECT_TRUE(woke.load());
}

TEST(Semaphore, FailureText)
{
    LogCapture capture;
    ReportSemaphoreFailure("wait on", 22, 56);
    EXPECT_EQ(capture.Text(), "Failed to wait on a semaphore (errno:22)\n\n \n(Filename:  Line: 56)\n\n");
}

TEST(LightweightMutex, SecondLockerWaitsAndIsSignalledOnce)
{
    LightweightMutex mutex;
    mutex.Lock();
    EXPECT_EQ(mutex.GetLockCount(), 1);
    std::atomic<bool> entered{false};
    std::thread second([&] {
        mutex.Lock();
        entered = true;
        mutex.Unlock();
    });
    // The count includes waiters as well as the holder, so 2 means the second thread has already
    // asked for the lock.
    while (mutex.GetLockCount() != 2)
        Thread::Sleep(0.001);
    Thread::Sleep(0.01);
    EXPECT_FALSE(entered.load());
    mutex.Unlock();
    second.join();
    EXPECT_TRUE(entered.load());
    EXPECT_EQ(mutex.GetLockCount(), 0);
}

TEST(LightweightMutex, ExcludesUnderContention)
{
    LightweightMutex mutex;
    EXPECT_EQ(CountUnderContention(mutex), 80000);
}
} // namespace
