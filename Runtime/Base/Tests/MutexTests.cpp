#include "Runtime/Base/LightweightMutex.h"
#include "Runtime/Base/Mutex.h"
#include "Runtime/Base/Semaphore.h"
#include "Runtime/Base/Testing/LogCapture.h"
#include "Runtime/Base/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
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
    bool lockedElsewhere = false;
    bool triedElsewhere = true;
    std::thread([&] {
        lockedElsewhere = mutex.IsLocked();
        triedElsewhere = mutex.TryLock();
    }).join();
    EXPECT_TRUE(lockedElsewhere);
    EXPECT_FALSE(triedElsewhere);
    mutex.Unlock();
    mutex.Unlock();
    std::thread([&] { lockedElsewhere = mutex.IsLocked(); }).join();
    EXPECT_FALSE(lockedElsewhere);
}

TEST(Semaphore, CountsSignals)
{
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
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i)
            {
                mutex.Lock();
                long seen = counter;
                counter = seen + 1;
                mutex.Unlock();
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter, 80000);
}
} // namespace
