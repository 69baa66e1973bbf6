#include "Runtime/Base/BiasedLock.h"
#include "Runtime/Base/Tests/LockContention.h"
#include "Runtime/Base/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Another thread that takes the lock while its owner holds it waits until
// the owner lets go, and the owner's writes are there when it enters.
TEST(BiasedLock, AnotherThreadWaitsForTheOwnerInside)
{
    BiasedLock lock;
    std::string order;
    lock.Lock();
    std::atomic<bool> started{false};
    std::thread other([&] {
        started = true;
        std::lock_guard<BiasedLock> hold(lock);
        order += "other;";
    });
    while (!started.load())
        Thread::Sleep(0.001);
    Thread::Sleep(0.02);  // long past its first attempt
    order += "owner;";
    lock.Unlock();
    other.join();
    EXPECT_EQ(order, "owner;other;");
    // The owner, now unbiased, still excludes the other thread.
    lock.Lock();
    order.clear();
    std::thread again([&] {
        std::lock_guard<BiasedLock> hold(lock);
        order += "again;";
    });
    Thread::Sleep(0.02);
    order += "owner;";
    lock.Unlock();
    again.join();
    EXPECT_EQ(order, "owner;again;");
}

// Adds 20,000 to the counter, one read and write at a time under the lock.
void CountTo20000(BiasedLock& lock, long& counter)
{
    for (int i = 0; i < 20000; ++i)
    {
        std::lock_guard<BiasedLock> hold(lock);
        const long seen = counter;
        counter = seen + 1;
    }
}

// Threads counting under the lock lose no step: with the bias thread
// counting while the first of the others revokes its bias, with it idle, and
// with it gone before anyone counts (a new thread may then get its
// thread-local address and take the biased path).
TEST(BiasedLock, CountingThreadsLoseNoStep)
{
    enum class BiasThread { Counts, Idle, Exited };
    for (const BiasThread bias : {BiasThread::Counts, BiasThread::Idle, BiasThread::Exited})
    {
        SCOPED_TRACE(int(bias));
        std::unique_ptr<BiasedLock> lock;
        if (bias == BiasThread::Exited)
            std::thread([&] { lock = std::make_unique<BiasedLock>(); }).join();
        else
            lock = std::make_unique<BiasedLock>();  // biased to this thread
        long counter = 0;
        std::vector<std::thread> threads;
        for (int t = 0; t < 3; ++t)
            threads.emplace_back([&] { CountTo20000(*lock, counter); });
        if (bias == BiasThread::Counts)
            CountTo20000(*lock, counter);
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(counter, bias == BiasThread::Counts ? 80000 : 60000);
    }
    // Taken only by threads other than its owner, it is an ordinary lock.
    BiasedLock plain;
    EXPECT_EQ(CountUnderContention(plain), 80000);
}

// Many fresh locks, each revoked while its owner keeps taking it: the owner
// counts on the biased path, then lets two threads start, one of which
// revokes the bias (often with the owner inside); the owner goes on through
// the inner lock and exits while the others still count. A revoker that
// does not wait for the owner, or an owner that does not look at the bias
// again once inside, loses steps; an owner whose release publishes nothing
// shows under ThreadSanitizer as a race on the counter.
TEST(BiasedLock, RevokedWhileItsOwnerTakesItLosesNoStep)
{
    const auto count = [](BiasedLock& lock, long& counter, int steps) {
        for (int i = 0; i < steps; ++i)
        {
            std::lock_guard<BiasedLock> hold(lock);
            const long seen = counter;
            counter = seen + 1;
        }
    };
    for (int round = 0; round < 200; ++round)
    {
        std::unique_ptr<BiasedLock> lock;
        long counter = 0;
        std::atomic<bool> go{false};
        std::thread owner([&] {
            lock = std::make_unique<BiasedLock>();  // biased to the owner
            count(*lock, counter, 100);
            go.store(true, std::memory_order_release);
            count(*lock, counter, 2000);
        });
        std::vector<std::thread> others;
        for (int t = 0; t < 2; ++t)
            others.emplace_back([&] {
                while (!go.load(std::memory_order_acquire))
                    std::this_thread::yield();
                count(*lock, counter, 1000);
            });
        owner.join();
        for (std::thread& other : others)
            other.join();
        ASSERT_EQ(counter, 4100) << "round " << round;
    }
}
} // namespace
