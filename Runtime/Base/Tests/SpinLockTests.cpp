#include "Runtime/Base/SpinLock.h"
#include "Runtime/Base/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
TEST(SpinLock, SecondLockerWaitsUntilTheHolderLetsGo)
{
    SpinLock lock;
    lock.Lock();
    std::atomic<bool> started{false};
    std::atomic<bool> entered{false};
    std::thread second([&] {
        started = true;
        std::lock_guard<SpinLock> hold(lock);
        entered = true;
    });
    while (!started.load())
        Thread::Sleep(0.001);
    Thread::Sleep(0.02);  // long past its first attempt, so it is spinning or yielding
    EXPECT_FALSE(entered.load());
    lock.Unlock();
    second.join();
    EXPECT_TRUE(entered.load());
    // Free again: this thread takes it at once.
    lock.Lock();
    lock.Unlock();
}

TEST(SpinLock, ExcludesUnderContention)
{
    SpinLock lock;
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i)
            {
                std::lock_guard<SpinLock> hold(lock);
                long seen = counter;
                counter = seen + 1;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter, 80000);
}
} // namespace
