#pragma once
// What the lock tests share: threads that bump one counter under a lock.
#include <thread>
#include <vector>

// Four threads each add 20,000 to a counter, one read and write at a time
// under the lock; a lock that excludes leaves the count at 80,000.
template<class Lock> long CountUnderContention(Lock& lock)
{
    long counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; ++i)
            {
                lock.Lock();
                const long seen = counter;
                counter = seen + 1;
                lock.Unlock();
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    return counter;
}
